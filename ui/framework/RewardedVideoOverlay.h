#pragma once
// The desktop's rewarded video on screen: a full-screen panel while the video plays, the seconds left,
// and a close button that ends the video early (which earns nothing).

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class DesktopRewardedVideo;
class Text;
} // namespace Engine

namespace Quillmere {

class RewardedVideoOverlay : public Engine::Component {
public:
    static constexpr const char* ScreenPath = "Screen";
    static constexpr const char* SecondsLeftPath = "Screen/SecondsLeft";
    static constexpr const char* CloseButtonPath = "Screen/Close";

    void Initialize(Engine::DesktopRewardedVideo& video);

protected:
    void Update() override;

private:
    Engine::DesktopRewardedVideo* _video = nullptr;
    Engine::SceneObject* _screen = nullptr;
    Engine::Text* _secondsLeft = nullptr;
    Engine::Subscription _close;
};

} // namespace Quillmere
