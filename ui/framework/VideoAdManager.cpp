/*
 * Keeps the reward callback of the video being shown, from ShowVideo until the player's finish
 * event takes it out and either runs or drops it. While it is set, it also serves as the busy mark
 * that turns further requests away. The remaining handlers and the prioritized start only ask the
 * player to have a video ready. Initialize must come first, since the other methods use the stored
 * pointers untested.
 */
#include "ui/framework/VideoAdManager.h"

#include <utility>

#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "engine/base/Log.h"
#include "platform/VideoPlayer.h"
#include "ui/framework/MainMenu.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"

namespace Quillmere {
namespace {

// A piece without an instance does not count as out of charges.
bool OutOfCharges(const FurnitureEntity& piece) {
    return piece.Instance && piece.Instance->ChargesRemaining() <= 0;
}

} // namespace

void VideoAdManager::Initialize(Tarnwick::VideoPlayer& videoPlayer, BirdEntityManager& birdManager,
                                FurnitureEntityManager& furnitureManager, MainMenu& mainMenu,
                                PrioritizedStartManager& startManager) {
    _videoPlayer = &videoPlayer;
    _furnitureManager = &furnitureManager;
    _birdLeaving = birdManager.OnBirdLeaving.SubscribeScoped([this](BirdEntity& b) { HandleBirdLeaving(b); });
    _finish = videoPlayer.OnFinish.SubscribeScoped(
        [this](const void*, const Tarnwick::VideoEventArgs& args) { HandleFinish(args); });
    _menuChanged = mainMenu.OnMenuChanged().SubscribeScoped([this](Menu menu) { HandleMenuChanged(menu); });
    // Registered once the pointers are stored, because DoPrioritizedStart uses both of them.
    startManager.RegisterForInitWithPriority(*this, StartOrder::VideoAdManager);
}

void VideoAdManager::ShowVideo(std::function<void()> onComplete) {
    // The second caller's callback is dropped, and the first keeps its own.
    if (_onCompleteAction) {
        Engine::Log::Warning("Video playback requested, but there is another video not yet finished.");
        return;
    }
    if (!_videoPlayer->IsVideoAvailable()) {
        // The caller offered a video the player cannot see: say so and have one ready next time.
        Engine::Log::Warning("Video playback requested, but no video is available.");
        RequestVideo();
        return;
    }
    // Stored before playback starts, so that a finish raised during the call already finds it.
    _onCompleteAction = std::move(onComplete);
    _videoPlayer->ShowVideo();
}

void VideoAdManager::RequestVideo() {
    if (!_videoPlayer->IsVideoAvailable()) _videoPlayer->RequestVideo();
}

Engine::Routine VideoAdManager::DoPrioritizedStart() {
    for (const FurnitureEntity* piece : _furnitureManager->GetFurniture()) {
        // One video serves any number of nests, so the first match ends the search.
        if (piece->IsNest() && OutOfCharges(*piece) && piece->IsEmpty()) {
            _videoPlayer->RequestVideo();
            break;
        }
    }
    return {};
}

void VideoAdManager::HandleFinish(const Tarnwick::VideoEventArgs& args) {
    // The member is emptied before the callback runs, so the callback may itself call ShowVideo
    // without being refused as busy.
    std::function<void()> onComplete = std::exchange(_onCompleteAction, nullptr);
    // An unrewarded finish drops the callback and asks for a replacement video; a rewarded one
    // makes no request here.
    if (!args.ShouldGiveReward) {
        RequestVideo();
        return;
    }
    if (onComplete) onComplete();
}

void VideoAdManager::HandleMenuChanged(Menu menu) {
    if (menu == Menu::CashShop) RequestVideo();
}

void VideoAdManager::HandleBirdLeaving(BirdEntity& bird) {
    if (!bird.Instance) return;
    const FurnitureEntity* nest = _furnitureManager->GetFurniture(bird.Instance->FurnitureInstanceID);
    // The id may match no piece, hence the null test. Unlike at start, the nest need not be empty,
    // as its guest is only now leaving.
    if (nest && OutOfCharges(*nest)) RequestVideo();
}

} // namespace Quillmere
