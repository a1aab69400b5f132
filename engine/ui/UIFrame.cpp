#include "engine/ui/UIFrame.h"

#include "engine/base/Event.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

void UIFrame::EnsureHooked() {
    static Subscription input = FrameLoop::OnFrameStarted.SubscribeScoped([] { RunInputStep(); });
    static Subscription layout = FrameLoop::OnLateUpdated.SubscribeScoped([] { RunLayoutStep(); });
}

void UIFrame::RunInputStep() {
    Canvas::UpdateAll();
    if (EventSystem* system = EventSystem::GetCurrent()) system->Process();
}

void UIFrame::RunLayoutStep() {
    Canvas::UpdateAll();
}

} // namespace Engine
