#pragma once
// The check-in popup: one pending reservation (the guest, how long the stay lasts, what it prefers and
// whether the player can offer it) and a check-in button that hides the popup and then runs the
// caller's action once. It waits its turn in the popup queue; a second Show before it has shown
// replaces its contents and action and queues nothing more.

#include <functional>
#include <memory>
#include <vector>

#include "core/data/BirdData.h"
#include "core/data/GameConstants.h"
#include "engine/base/Event.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class DataManager;
class FurnitureEntity;
class FurnitureEntityManager;
class LocalisationManager;
class PlayerManager;
struct ReservationInstance;
class RewardProgress;

class BirdPlacementPanel : public PositionTransitionPanel {
public:
    static constexpr const char* BodyPath = "Panel/Container/BackingMask";
    static constexpr const char* TitlePath = "Panel/Container/Border/Title";
    static constexpr const char* BorderPath = "Panel/Container/Border";
    static constexpr const char* PreferenceGridName = "PreferenceGrid";
    static constexpr const char* PreferenceCellName = "PreferredImageStub";

    static constexpr Colour32 Color_BorderColorGreen{182, 197, 112, 255};
    static constexpr Colour32 Color_BorderColorBlue{166, 204, 193, 255};
    static constexpr Colour32 Color_FailRed{208, 132, 94, 255};
    static constexpr Colour32 Color_PassGreen{182, 197, 112, 255}; // nothing reads it
    static constexpr Colour32 Color_NeutralBeige{236, 234, 181, 255};

    // One preference cell: its own image, the item's icon and the tick shown when met.
    struct PreferenceCell {
        Engine::SceneObject* object = nullptr;
        Engine::Image* background = nullptr;
        Engine::Image* item = nullptr;
        Engine::SceneObject* tick = nullptr;
    };

    void Initialise(DataManager& dataManager, AssetManager& assetManager, PlayerManager& playerManager,
                    FurnitureEntityManager& furnitureEntityManager, LocalisationManager& localisationManager);

    using TransitionPanel::Show;
    // Fills the popup for the reservation and queues it; `furnitureEntity` (the nest offered) may be none.
    void Show(std::shared_ptr<ReservationInstance> reservationInstance, std::function<void()> actionOnClick,
              FurnitureEntity* furnitureEntity);
    // Drops the check-in button's bindings, then hides.
    void Hide() override;
    void ConfigurePopUpData() override;
    // Run by the popup queue.
    void ShowPanel(std::function<void()> onCloseAction);

    const std::shared_ptr<ReservationInstance>& Reservation() const { return _reservation; }
    const BirdData& Bird() const { return _birdData; }
    Engine::RectTransform* CheckInButtonTransform() const;
    Engine::Button* CheckInButton() const { return _checkInButton; }
    Engine::Text* Title() const { return _title; }
    Engine::Text* DurationText() const { return _duration; }
    Engine::Image* Border() const { return _border; }
    Engine::Image* Portrait() const { return _portrait; }
    Engine::SceneObject* VIPBadge() const { return _vipBadge; }
    const std::vector<PreferenceCell>& PreferenceCells() const { return _cells; }
    bool Queued() const { return _queued; }

protected:
    void OnCreated() override;

private:
    struct Preference {
        std::string id;
        bool met = false;
    };
    std::vector<Preference> Preferences(const FurnitureEntity* nest) const;
    void LoadSprite(Engine::Image* image, const std::string& id);

    DataManager* _dataManager = nullptr;
    AssetManager* _assetManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    FurnitureEntityManager* _furnitureEntityManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    std::shared_ptr<ReservationInstance> _reservation;
    BirdData _birdData;
    Engine::Text* _title = nullptr;
    Engine::Image* _border = nullptr;
    RewardProgress* _rewardProgress = nullptr;
    Engine::Text* _duration = nullptr;
    Engine::Image* _portrait = nullptr;
    Engine::Image* _birdImage = nullptr;
    Engine::SceneObject* _vipBadge = nullptr;
    Engine::Button* _checkInButton = nullptr;
    std::vector<PreferenceCell> _cells;
    Engine::Subscription _checkInBinding;
    Engine::Subscription _backTap;
    bool _queued = false; // waiting in the popup queue
};

} // namespace Quillmere
