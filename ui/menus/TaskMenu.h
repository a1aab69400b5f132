#pragma once
// The player's three tasks, one row each in stored order. A claimed row fades out; when its fade ends
// the tasks are filled up again and the new one fades in at the end of the list. With the calendar
// events on, a tab bar switches between the task list and the event page.

#include <memory>
#include <string>
#include <vector>

#include "core/data/TaskData.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/MenuRefactorBase.h"
#include "ui/framework/TaskStub.h"

namespace Engine {
class Button;
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class EventsManager;
class PlayerManager;
class TaskManager;

class TaskMenu : public MenuRefactorBase {
public:
    static constexpr const char* ButtonPanelPath = "BackingMask/ButtonPanel";
    static constexpr const char* ScrollViewPath = "BackingMask/Backing/Scroll View";
    static constexpr const char* TaskListPath = "BackingMask/Backing/Scroll View/Viewport";
    static constexpr const char* EventPanelPath = "BackingMask/Backing/Scroll View/EventPanel";
    static constexpr const char* EventsButtonPath = "BackingMask/ButtonPanel/Events";
    static constexpr const char* TasksButtonPath = "BackingMask/ButtonPanel/Tasks";
    static constexpr const char* TabTextPath = "Text";

    // Injected: the base menu's collaborators first, then the menu's own.
    void Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
                    TaskStub::Factory& taskStubFactory, TaskManager& taskManager,
                    PlayerManager& playerManager, EventsManager& eventsManager);

    // Opening builds the rows afresh from the stored tasks, filled up first once they were filled in
    // this run (a claim whose fade the last closing cut short leaves a slot empty).
    void OpenMenu() override;

    // Rows.
    void RebuildItemPanels();
    void GenerateTaskPanels(const std::vector<std::unique_ptr<TaskData>>& tasks);
    // A row's fade-out ended: its row goes, the tasks are filled up, and the new ones fade in.
    void OnTaskRemoved(const std::string& oldGuid);
    // The rows in list order; a row destroyed this frame reads false.
    const std::vector<Engine::Handle<TaskStub>>& TaskStubs() const { return _taskStubs; }

    // Tabs.
    void OnTasksButtonPressed();
    void OnEventsButtonPress();

    // Raised at the end of the opening, after the rows are built.
    Engine::Event<MenuBase&>& OnOpened() { return _onMenuOpened; }

protected:
    void OnCreated() override;

private:
    TaskStub* CreateRow(const TaskData& task);
    void SelectTab(Engine::Button* selected, Engine::Button* other);

    TaskStub::Factory* _taskStubFactory = nullptr;
    TaskManager* _taskManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    std::vector<Engine::Handle<TaskStub>> _taskStubs;
    Engine::SceneObject* _buttonPanel = nullptr;
    Engine::RectTransform* _scrollView = nullptr;
    Engine::SceneObject* _taskList = nullptr;
    Engine::SceneObject* _eventPanel = nullptr;
    Engine::Button* _eventsButton = nullptr;
    Engine::Button* _tasksButton = nullptr;
    Engine::Subscription _eventsTap;
    Engine::Subscription _tasksTap;
    Engine::Event<MenuBase&> _onMenuOpened;
};

} // namespace Quillmere
