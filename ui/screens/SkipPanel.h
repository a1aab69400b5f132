#pragma once
// The popup that offers to skip a guest's current stay step when the player lacks the item it wants.
// It only explains and confirms: the left button runs the caller's skip action once and closes; the
// right button or a tap beside it only closes. One popup at a time: a second Show while it waits or
// shows replaces its contents and actions and queues nothing more.

#include <functional>

#include "core/data/BirdData.h"
#include "core/data/QuantityTuple.h"
#include "engine/base/Event.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class BirdEntity;
class DataManager;
class FurnitureEntity;
class LocalisationManager;

class SkipPanel : public PositionTransitionPanel {
public:
    static constexpr const char* BodyPath = "Panel/Container/BackingMask";
    static constexpr const char* DescPath = "Panel/Container/BackingMask/Desc";
    static constexpr const char* LeftButtonPath = "Panel/Container/BackingMask/BottomButtons/LeftButton";
    static constexpr const char* RightButtonPath = "Panel/Container/BackingMask/BottomButtons/RightButton";
    static constexpr const char* ThumbnailPath = "Panel/Container/BackingMask/Thumbnail";
    static constexpr const char* TitlePath = "Panel/Container/Border/Title";

    void Initialise(DataManager& dataManager, AssetManager& assetManager,
                    LocalisationManager& localisationManager);

    using TransitionPanel::Show;
    // Nothing without the guest's nest.
    void Show(BirdEntity& bird, FurnitureEntity* furnitureEntity, const QuantityTuple& happinessItem,
              std::function<void()> actionOnClick);
    // Drops both buttons' actions and closes at once, without a slide-out.
    void Hide() override;
    void ConfigurePopUpData() override;
    void ShowPanel(std::function<void()> onCloseAction);

    const BirdData& Bird() const { return _birdData; }
    Engine::RectTransform* LeftButtonTransform() const;
    bool Queued() const { return _queued; }

protected:
    void OnCreated() override;

private:
    DataManager* _dataManager = nullptr;
    AssetManager* _assetManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    BirdData _birdData;
    Engine::Text* _desc = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Image* _thumbnail = nullptr;
    Engine::Button* _leftButton = nullptr;
    Engine::Button* _rightButton = nullptr;
    Engine::Subscription _left, _right;
    bool _queued = false; // waiting in the popup queue
};

} // namespace Quillmere
