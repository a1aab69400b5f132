/*
 * Mirrors the state of the desktop video onto a panel by polling it every frame. Initialize finds
 * the parts, wires the close button to the video and hides the screen; until then Update does
 * nothing. Only the child screen is switched, not this component's own object.
 */
#include "ui/framework/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/device/DesktopRewardedVideo.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quillmere {

void RewardedVideoOverlay::Initialize(Engine::DesktopRewardedVideo& video) {
    _video = &video;
    Engine::SceneObject& self = GetSceneObject();
    _screen = self.FindChild(ScreenPath);
    if (auto* seconds = self.FindChild(SecondsLeftPath)) _secondsLeft = seconds->GetComponent<Engine::Text>();
    if (auto* close = self.FindChild(CloseButtonPath)) {
        if (auto* button = close->GetComponent<Engine::Button>())
            _close = button->OnClick.SubscribeScoped([this] { _video->Close(); });
    }
    if (_screen) _screen->SetActive(false);
}

void RewardedVideoOverlay::Update() {
    if (!_video || !_screen) return;
    const bool showing = _video->IsShowing();
    if (_screen->IsActiveSelf() != showing) _screen->SetActive(showing);
    // Rounded up, so 4.2 seconds reads 5 and the last fraction still reads 1.
    if (showing && _secondsLeft)
        _secondsLeft->SetText(std::to_string(static_cast<int>(std::ceil(_video->SecondsLeft()))));
}

} // namespace Quillmere
