/*
 * Sends touches through the input queue and checks that actions added to an EventTrigger run for
 * the right event. The fixture builds a small scene for this: a canvas with a raycaster, an event
 * system, and an image under the canvas that carries the trigger. Touches are given as screen
 * positions, so the fixed screen size and the target's size decide what is hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/TriggerSystemExtensions.h"

using namespace Engine;
using Tarnwick::Extensions::TriggerSystemExtensions;

namespace {

class TriggerSystem : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Screen::SetSize(1000, 800);
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        SceneObject* target = SceneObject::Create("Target", canvas);
        // On the 1000 x 800 screen the centred target covers x 400 to 600 and y 350 to 450.
        RectTransform::Ensure(*target).SetSizeDelta({200, 100});
        target->AddComponent<Image>();
        trigger = target->AddComponent<EventTrigger>();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the scene goes first, while the screen still has the size it
        // was built for.
        FrameFixture::TearDown();
        Screen::Reset();
    }
    // Runs a frame after each half of the tap, so the press is handled before the release is
    // queued. A click needs both.
    void Tap(Vec2 at) {
        Input::Instance().GetQueue().TouchDown(0, at);
        RunFrames(1);
        Input::Instance().GetQueue().TouchUp(0, at);
        RunFrames(1);
    }
    EventTrigger* trigger = nullptr;
};

} // namespace

TEST_F(TriggerSystem, AddedActionsRunForTheirEventTypeInOrder) {
    std::vector<std::string> calls;
    TriggerSystemExtensions::AddTrigger(*trigger, EventTriggerType::PointerClick,
                                        [&](PointerEventData&) { calls.push_back("click 1"); });
    TriggerSystemExtensions::AddTrigger(*trigger, EventTriggerType::PointerDown,
                                        [&](PointerEventData&) { calls.push_back("down"); });
    TriggerSystemExtensions::AddTrigger(*trigger, EventTriggerType::PointerClick,
                                        [&](PointerEventData&) { calls.push_back("click 2"); });
    // Two actions for the same event type stay separate entries; they are not merged into one.
    ASSERT_EQ(trigger->Triggers().size(), 3u);

    Tap({500, 400}); // the centre of the target
    // "down" was added second but is heard first, because the press is handled a frame before the
    // click. The two click actions keep the order in which they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "click 1", "click 2"}));

    calls.clear();
    Tap({20, 20}); // outside it
    EXPECT_TRUE(calls.empty());
}
