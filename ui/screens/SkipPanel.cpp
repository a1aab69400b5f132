/*
 * Fills a two-button popup with a bird's name, an item's name and the bird's picture, then queues
 * it. The left button runs the caller's action and hides the popup; the right one only hides it.
 * Show writes the content and bindings at once, the queue opens the popup later through ShowPanel,
 * and _queued marks the wait between. Hide drops both bindings, so the buttons need a new Show
 * before they act again.
 */
#include "ui/screens/SkipPanel.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "world/birds/BirdEntity.h"

namespace Quillmere {
namespace {

// Null when either the object or its component is missing, so the parts are tested before use.
template <class T> T* Part(Engine::SceneObject& root, const char* path) {
    Engine::SceneObject* found = root.FindChild(path);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

void SkipPanel::Initialise(DataManager& dataManager, AssetManager& assetManager,
                           LocalisationManager& localisationManager) {
    _dataManager = &dataManager;
    _assetManager = &assetManager;
    _localisationManager = &localisationManager;
    EnsureCreated();
}

void SkipPanel::OnCreated() {
    TransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _desc = Part<Engine::Text>(self, DescPath);
    _title = Part<Engine::Text>(self, TitlePath);
    _thumbnail = Part<Engine::Image>(self, ThumbnailPath);
    _leftButton = Part<Engine::Button>(self, LeftButtonPath);
    _rightButton = Part<Engine::Button>(self, RightButtonPath);
}

Engine::RectTransform* SkipPanel::LeftButtonTransform() const {
    // Also null when the button's transform is not a RectTransform, so callers must test the
    // result.
    return _leftButton ? dynamic_cast<Engine::RectTransform*>(&_leftButton->GetSceneObject().GetTransform())
                       : nullptr;
}

void SkipPanel::Show(BirdEntity& bird, FurnitureEntity* furnitureEntity, const QuantityTuple& happinessItem,
                     std::function<void()> actionOnClick) {
    // Without a furniture entity nothing changes: text, bindings and queue state stay as they
    // were.
    if (!furnitureEntity) return;
    EnsureCreated();
    _birdData = bird.Data;
    // The latest Show's actions replace any earlier ones: one tap, one skip.
    if (_leftButton) {
        // The action runs before Hide. An empty one is skipped, since calling an empty
        // std::function throws.
        _left = _leftButton->OnClick.SubscribeScoped([this, action = std::move(actionOnClick)] {
            if (action) action();
            Hide();
        });
    }
    if (_rightButton) _right = _rightButton->OnClick.SubscribeScoped([this] { Hide(); });
    if (_title) _title->SetText(_localisationManager->GetStringByID("SKIPSTEP"));
    const std::string itemName =
        _localisationManager->GetStringByID(_dataManager->GetNameOfItem(happinessItem.id).value_or(""));
    const bool vip = bird.Instance && bird.Instance->IsVIP();
    std::string birdNameID = _birdData.name;
    // A VIP guest goes by the name in its own data; when no data is found for its VIPID, the name
    // from _birdData stays.
    if (vip)
        if (const VIPData* data = _dataManager->GetVIPItemDataByID(bird.Instance->VIPID))
            birdNameID = data->name;
    const std::string birdName = _localisationManager->GetStringByID(birdNameID);
    bool furniture = false;
    // An id whose type lookup throws std::invalid_argument leaves furniture false, so the popup
    // still opens, with SKIPDESC2.
    try {
        furniture = _dataManager->GetItemTypeFromID(happinessItem.id) == ItemType::Furniture;
    } catch (const std::invalid_argument&) {
    }
    if (_desc)
        _desc->SetText(
            _localisationManager->GetStringByID(furniture ? "SKIPDESC1" : "SKIPDESC2", {itemName, birdName}));
    if (_thumbnail) {
        // The sprite may arrive after the image is gone, so the callback holds a handle and tests
        // it instead of keeping the raw pointer.
        _assetManager->GetSpriteByIDAsync(vip ? bird.Instance->VIPID : _birdData.id,
                                          [image = Engine::Handle<Engine::Image>(_thumbnail)](
                                              std::shared_ptr<const Engine::Sprite> sprite) {
                                              if (image) image->SetSprite(std::move(sprite));
                                          });
    }
    // A popup that is waiting or showing has already taken the new text and bindings above and
    // needs no second entry. Two Shows before the queue opens it leave one entry, carrying the
    // second call's action.
    if (_queued || Showing()) return;
    _queued = true;
    AddPopUp();
}

void SkipPanel::ConfigurePopUpData() {
    _popUpData->id = "BirdPlacementPanel";
    _popUpData->Priority = 2;
    _popUpData->SetPopUp(*this, this);
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation next) { ShowPanel(std::move(next)); };
}

void SkipPanel::ShowPanel(std::function<void()> onCloseAction) {
    // The wait is over; from here Show relies on Showing() to avoid a second entry.
    _queued = false;
    _onCloseAction = std::move(onCloseAction);
    TransitionPanel::Show(true);
}

void SkipPanel::Hide() {
    _left.Reset();
    _right.Reset();
    GetSceneObject().SetActive(false);
    TransitionPanel::Hide();
}

} // namespace Quillmere
