// The tasks button's mark over the real player manager: shown while a reported list holds a complete
// task, whichever of the task manager's three reports brings it; decided at start from the stored
// tasks, since the load may be reported before the button starts; and a destroyed button left alone.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "economy/LedgerFixture.h"
#include "economy/tasks/TaskManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/hud/TaskMenuButton.h"

namespace {

using Quillmere::TaskManager;
using Quillmere::TaskMenuButton;

// Checks when the exclamation mark on the tasks button appears, by raising the task manager's
// events with hand-made lists. The button is built with its mark as a child, and it subscribes and
// reads the player's stored tasks only when its first frame starts it, so most steps depend on
// whether a frame has run. After that a raised list sets the mark at once, while the wiggle needs
// further frames to show.
class TaskMenuButtonTest : public EconomyTests::LedgerFixture {
protected:
    static Engine::SceneObject& MakeUI(const char* name, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
        Engine::RectTransform::Ensure(*object);
        return *object;
    }
    // The bar's button with its mark; started by the next frame.
    TaskMenuButton& MakeButton() {
        Engine::SceneObject& object = MakeUI("TaskMenuButton");
        mark = MakeUI("ExclamationMark", &object).AddComponent<Engine::Image>();
        auto* button = object.AddComponent<TaskMenuButton>();
        button->Initialise(tasks, player);
        return *button;
    }
    // Tasks, one per flag: complete or not.
    static TaskManager::Tasks List(std::vector<bool> complete) {
        // The list owns its tasks through unique pointers, so it can be moved but not copied; each
        // call builds a fresh one.
        TaskManager::Tasks list;
        for (bool done : complete) {
            list.push_back(std::make_unique<Quillmere::TaskData>());
            list.back()->complete = done;
        }
        return list;
    }
    float Tilt() const {
        // Angles above 180 are read as negative, so 345 becomes -15, and rounding to whole degrees
        // allows exact comparison.
        const float z = mark->GetSceneObject().GetTransform().GetLocalEulerAngles().z;
        return std::round(z > 180.0f ? z - 360.0f : z);
    }

    TaskManager tasks;
    Engine::Image* mark = nullptr;
};

TEST_F(TaskMenuButtonTest, TheMarkFollowsEveryReportedList) {
    TaskMenuButton& button = MakeButton();
    RunFrames(1, 0.1f);
    ASSERT_FALSE(button.IsMarkShown()) << "nothing stored";

    enum class Report { Complete, Claimed, Load };
    struct Step {
        const char* what;
        Report report;
        std::vector<bool> list;
        bool shown;
    };
    // The steps run on one button in this order, so each starts from the mark the last one left:
    // the second must keep it up and the fourth must keep it down.
    const Step steps[] = {
        {"a task completed", Report::Complete, {false, true, false}, true},
        {"a claim leaving another complete", Report::Claimed, {true, false}, true},
        {"a claim leaving none complete", Report::Claimed, {false, false}, false},
        {"a progress without completion", Report::Complete, {false, false, false}, false},
        {"a load with a complete task", Report::Load, {false, false, true}, true},
        {"a claim of the last task", Report::Claimed, {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const TaskManager::Tasks list = List(step.list);
        switch (step.report) {
        case Report::Complete:
            tasks.onTaskComplete.Raise(list);
            break;
        case Report::Claimed:
            tasks.onTaskClaimed.Raise(list);
            break;
        case Report::Load:
            tasks.onLoadComplete.Raise(list);
            break;
        }
        // Checked before any frame runs, so the mark has to change within the raise itself.
        EXPECT_EQ(button.IsMarkShown(), step.shown);
        // Taken after the raise, because a stopped wiggle need not return to upright; what matters
        // is that the next frame no longer moves it.
        const float before = Tilt();
        RunFrames(1, 0.1f);
        if (step.shown)
            EXPECT_EQ(Tilt(), 15.0f) << "wiggling from the first swing";
        else
            EXPECT_EQ(Tilt(), before) << "the wiggle stopped";
    }
}

TEST_F(TaskMenuButtonTest, AtStartAStoredCompleteTaskShowsTheMarkThoughTheLoadWasReportedBefore) {
    // Stored before the button exists, so that its start finds the complete task in the player's
    // record.
    player.SetCurrentTasks(List({false, true}));
    TaskMenuButton& button = MakeButton();
    // Nothing is listening yet, so this report is lost and the mark can only come from the stored
    // tasks.
    tasks.onLoadComplete.Raise(List({false, true})); // the ordered start may run before the button's
    EXPECT_FALSE(button.IsMarkShown());
    RunFrames(1, 0.1f);
    EXPECT_TRUE(button.IsMarkShown());

    // The stored list still holds a complete task here, so hiding the mark shows that the reported
    // list decides once the button has started.
    tasks.onTaskClaimed.Raise(List({false}));
    EXPECT_FALSE(button.IsMarkShown()) << "subscribed at start";
}

TEST_F(TaskMenuButtonTest, ADestroyedButtonIsNoLongerCalled) {
    TaskMenuButton& button = MakeButton();
    RunFrames(1, 0.1f);
    Engine::SceneObject::Destroy(&button.GetSceneObject());
    // A frame runs before the raise so that the destruction has been carried out by then.
    RunFrames(1, 0.1f);
    tasks.onTaskComplete.Raise(List({true}));
    // The raise alone would show only that nothing crashed; the count shows that the subscription
    // itself is gone.
    EXPECT_EQ(tasks.onTaskComplete.Count(), 0u);
}

} // namespace
