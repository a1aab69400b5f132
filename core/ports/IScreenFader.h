#pragma once
// Port: implemented by ScreenFader (ui/framework); test double: FaderLog (LoginScreenTest).
// The full-screen fader the game core reaches: to black and back, with an action at the darkest moment.

#include <functional>

namespace Quillmere {

class IScreenFader {
public:
    virtual ~IScreenFader() = default;

    // To black over half of `time` seconds, `onMid`, back to clear over the other half.
    virtual void FadeOutIn(std::function<void()> onMid, float time) = 0;
};

} // namespace Quillmere
