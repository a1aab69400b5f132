#pragma once
// The game core's fader port over the one full-screen fader overlay.

#include "core/ports/IScreenFader.h"

namespace Quillmere {

class ScreenFader : public IScreenFader {
public:
    void FadeOutIn(std::function<void()> onMid, float time) override;
};

} // namespace Quillmere
