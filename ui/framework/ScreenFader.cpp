/*
 * Hands the fade call straight on to FaderPanel's static fade, moving the callback along.
 */
#include "ui/framework/ScreenFader.h"

#include <utility>

#include "ui/framework/FaderPanel.h"

namespace Quillmere {

void ScreenFader::FadeOutIn(std::function<void()> onMid, float time) {
    FaderPanel::FadePanelOutIn(std::move(onMid), time);
}

} // namespace Quillmere
