/*
 * Shows the reward in the item cells and gates the watch button by a saved time stamp. Awake
 * collects the parts, Start fills the cells, and Update derives the resting state anew each frame.
 * PlayVideo therefore never touches the button: it only stores a new stamp, which the next Update
 * picks up.
 */
#include "ui/menus/VideoPanel.h"

#include <chrono>

#include "core/content/AssetManager.h"
#include "core/data/GameConstants.h"
#include "core/services/TimeManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"
#include "ui/framework/VideoAdManager.h"
#include "ui/menus/PackItem.h"

namespace Quillmere {

VideoPanel* VideoPanel::Factory::Create(Engine::Transform& parent) {
    return BuildUnder(parent.GetSceneObject());
}

void VideoPanel::Initialise(AssetManager& assetManager, PlayerManager& playerManager,
                            VideoAdManager& videoAdManager) {
    _assetManager = &assetManager;
    _playerManager = &playerManager;
    _videoAdManager = &videoAdManager;
}

void VideoPanel::Awake() {
    Engine::SceneObject& self = GetSceneObject();
    if (Engine::SceneObject* items = PanelObject(self, ItemPanelPath))
        for (PackItem* item : items->GetComponentsInChildren<PackItem>(true))
            _packItems.emplace_back(item);
    _timeRemaining = PanelObject(self, TimeRemainingPath);
    _timeRemainingText = PanelPart<Engine::Text>(self, TimeRemainingTextPath);
    _button = PanelPart<Engine::Button>(self, ButtonPath);
    if (_button) _watchTap = _button->OnClick.SubscribeScoped([this] { PlayVideo(); });
}

// Cells and rewards are paired by position. With two rewards and three cells the third cell is
// hidden; rewards beyond the last cell are not displayed, though PlayVideo still grants them.
void VideoPanel::Start() {
    const std::vector<QuantityTuple>& reward = GameConstants::FYBER_REWARD;
    for (std::size_t i = 0; i < _packItems.size(); ++i) {
        if (!_packItems[i]) continue;
        if (i >= reward.size()) {
            _packItems[i]->SetActive(false);
            continue;
        }
        // The sprite may arrive after the cell is destroyed, so the callback holds a handle and
        // its own copy of the reward entry.
        _assetManager->GetSpriteByIDAsync(reward[i].id, [item = _packItems[i], content = reward[i]](
                                                            std::shared_ptr<const Engine::Sprite> sprite) {
            if (item) item->SetElements(content.id, nullptr, std::move(sprite), content.quant);
        });
    }
}

void VideoPanel::Update() {
    const std::int64_t elapsed =
        TimeManager::GetCurrentTimeStamp() - _playerManager->GetLastShopFyberAdTimestamp();
    // The rest ends exactly when elapsed equals the cooldown. With 7200 seconds of cooldown and
    // 7000 elapsed, the timer shows 200 seconds. A clock behind the saved stamp gives a negative
    // elapsed time and also counts as resting.
    const bool resting = elapsed < GameConstants::FYBER_VIDEO_COOLDOWN;
    if (_timeRemaining) _timeRemaining->SetActive(resting);
    if (_button) _button->SetInteractable(!resting);
    if (resting && _timeRemainingText)
        _timeRemainingText->SetText(TimeManager::GetTimeString(
            std::chrono::seconds(GameConstants::FYBER_VIDEO_COOLDOWN - elapsed), true));
}

void VideoPanel::PlayVideo() {
    // Only the player manager is captured, so the callback does not depend on this panel still
    // existing.
    _videoAdManager->ShowVideo([player = _playerManager] {
        player->AddItems(GameConstants::FYBER_REWARD);
        player->SetLastShopFyberAdTimestamp(TimeManager::GetCurrentTimeStamp());
    });
}

} // namespace Quillmere
