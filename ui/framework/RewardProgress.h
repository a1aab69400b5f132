#pragma once
// The collection bar of one bird species: stars earned with it towards the 50 that pay its reward, an
// animated fill, a pulsing claim button while the reward waits, and the claim itself. A VIP counts on
// its own and is paid twice its species' reward.

#include <cstdint>
#include <string>

#include "core/data/QuantityTuple.h"
#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class DataManager;
class EffectsManager;
class LocalisationManager;
class PlayerManager;

class RewardProgress : public Engine::Component {
public:
    static constexpr std::int32_t MaxStars = 50;

    float throbSpeed = 0.5f; // seconds of one half-pulse of the claim button
    float fillSpeed = 2.0f;  // the fill lasts fillSpeed / 5 seconds per star gained
    Engine::Colour normalColour{181.0f / 255.0f, 196.0f / 255.0f, 111.0f / 255.0f, 1.0f};
    Engine::Colour claimColour{217.0f / 255.0f, 144.0f / 255.0f, 54.0f / 255.0f, 1.0f};

    void Initialise(DataManager& dataManager, AssetManager& assetManager, PlayerManager& playerManager,
                    EffectsManager& effectsManager, LocalisationManager& localisationManager);

    // Shows the species of `id`; `starsToRemove` stars were just added to its count and fill in.
    void SetBirdID(const std::string& id, std::int32_t starsToRemove);
    // Pays the reward once, and only while the id is pending; the pending list is written first.
    void HandleClaimButtonPress();
    void SetupClaimButton();

    const std::string& ID() const { return _id; }
    const QuantityTuple& Reward() const { return _reward; }

private:
    void InitPanelParts();
    void ShowReward();
    void SetColours(Engine::Colour colour);
    void SetCaption(const std::string& text);
    void StopCurrent();
    Engine::Routine Fill(std::int32_t start, std::int32_t end);
    Engine::Routine Pulse();
    Engine::Routine SetupClaimButtonLater();

    DataManager* _dataManager = nullptr;
    AssetManager* _assetManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    EffectsManager* _effectsManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    Engine::Text* _caption = nullptr;
    Engine::SceneObject* _progress = nullptr;
    Engine::Image* _fill = nullptr;
    Engine::Image* _border = nullptr;
    Engine::Button* _claimButton = nullptr;
    Engine::SceneObject* _rewards = nullptr;
    Engine::Handle<Engine::Image> _rewardIcon;
    Engine::Text* _rewardQuantity = nullptr;
    Engine::Image* _tick = nullptr;
    Engine::Subscription _claim;
    Engine::RoutineId _routine;
    std::string _id;
    QuantityTuple _reward;
    bool _partsFound = false;
    bool _shinkAndDisable = false;
};

} // namespace Quillmere
