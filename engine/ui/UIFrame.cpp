/*
 * Runs the canvas update and pointer dispatch from two frame loop subscriptions, made at most once
 * until the first one's last callback clears the shared state.
 */
#include "engine/ui/UIFrame.h"

#include "engine/base/Event.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
namespace {

struct Hooks {
    Subscription input;
    Subscription layout;
    bool hooked = false;
};
Hooks hooks;

} // namespace

void UIFrame::EnsureHooked() {
    if (hooks.hooked) return;
    hooks.hooked = true;
    hooks.input = FrameLoop::Register(
        FrameStage::UIInput, [] { RunInputStep(); }, [] { hooks = {}; });
    hooks.layout = FrameLoop::Register(FrameStage::UILayout, [] { RunLayoutStep(); });
}

void UIFrame::RunInputStep() {
    // Layout comes first, so that Process finds the canvases where they now stand.
    Canvas::UpdateAll();
    if (EventSystem* system = EventSystem::GetCurrent()) system->Process();
}

void UIFrame::RunLayoutStep() {
    Canvas::UpdateAll();
}

} // namespace Engine
