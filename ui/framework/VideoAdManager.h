#pragma once
// The game's entry to the rewarded-video player: one video at a time, the caller's reward only when
// the player earned it, and a new video asked for ahead of the moments one will be wanted (an empty
// nest out of charges at start or when its guest leaves, the cash shop opening).

#include <functional>

#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "ui/framework/Menu.h"

namespace Tarnwick {
class VideoPlayer;
class VideoEventArgs;
} // namespace Tarnwick

namespace Quillmere {

class BirdEntity;
class BirdEntityManager;
class FurnitureEntityManager;
class MainMenu;
class PrioritizedStartManager;

class VideoAdManager : public IStartable {
public:
    void Initialize(Tarnwick::VideoPlayer& videoPlayer, BirdEntityManager& birdManager,
                    FurnitureEntityManager& furnitureManager, MainMenu& mainMenu,
                    PrioritizedStartManager& startManager);

    // Plays a video when one is available and none plays; onComplete runs only on a rewarded finish.
    // Without a video the callback is dropped with a warning and a video is asked for.
    void ShowVideo(std::function<void()> onComplete);
    // Asks for a video unless one is available already.
    void RequestVideo();

    // Asks for a video when an empty nest has no charges left.
    Engine::Routine DoPrioritizedStart() override;

private:
    void HandleFinish(const Tarnwick::VideoEventArgs& args);
    void HandleMenuChanged(Menu menu);
    void HandleBirdLeaving(BirdEntity& bird);

    Tarnwick::VideoPlayer* _videoPlayer = nullptr;
    FurnitureEntityManager* _furnitureManager = nullptr;
    std::function<void()> _onCompleteAction; // empty when no video plays
    Engine::Subscription _finish;
    Engine::Subscription _menuChanged;
    Engine::Subscription _birdLeaving;
};

} // namespace Quillmere
