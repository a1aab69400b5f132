/*
 * Shows the stored tasks as rows and keeps the two in step. Opening tops up the tasks when they
 * were initialised before, then rebuilds the rows from the player's list. Each row reports back by
 * guid: a claim goes to the task manager, and a finished removal returns to OnTaskRemoved, which
 * drops that row and adds rows for tasks not yet shown. Rows are held by handle, so one destroyed
 * elsewhere reads as false instead of dangling.
 */
#include "ui/menus/TaskMenu.h"

#include <algorithm>

#include "core/data/GameConstants.h"
#include "core/services/AudioManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/tasks/TaskManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/framework/PanelPart.h"
#include "world/managers/EventsManager.h"

namespace Quillmere {

void TaskMenu::Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
                          TaskStub::Factory& taskStubFactory, TaskManager& taskManager,
                          PlayerManager& playerManager, EventsManager&) {
    MenuBase::Initialise(audioManager, uiManager, blockerManager);
    _taskStubFactory = &taskStubFactory;
    _taskManager = &taskManager;
    _playerManager = &playerManager;
}

void TaskMenu::OnCreated() {
    MenuRefactorBase::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _buttonPanel = PanelObject(self, ButtonPanelPath);
    if (Engine::SceneObject* scroll = PanelObject(self, ScrollViewPath))
        _scrollView = &Engine::RectTransform::Ensure(*scroll);
    _taskList = PanelObject(self, TaskListPath);
    _eventPanel = PanelObject(self, EventPanelPath);
    _eventsButton = PanelPart<Engine::Button>(self, EventsButtonPath);
    _tasksButton = PanelPart<Engine::Button>(self, TasksButtonPath);
    if (_tasksButton) _tasksTap = _tasksButton->OnClick.SubscribeScoped([this] { OnTasksButtonPressed(); });
    if (_eventsButton) _eventsTap = _eventsButton->OnClick.SubscribeScoped([this] { OnEventsButtonPress(); });
    const bool events = EventsManager::EVENTS_ENABLED;
    if (_buttonPanel) _buttonPanel->SetActive(events);
    if (_scrollView) {
        // With events on, the top edge sits 80 units lower, at -180 rather than -100, to leave
        // room for the tab bar.
        _scrollView->SetOffsetMax(events ? Engine::Vec2{-20.0f, -180.0f} : Engine::Vec2{-20.0f, -100.0f});
        _scrollView->SetOffsetMin({20.0f, 20.0f});
    }
    // Starts on the task tab, so that the visible page and the tab colours agree from the first
    // opening.
    if (events) OnTasksButtonPressed();
}

void TaskMenu::OpenMenu() {
    MenuBase::OpenMenu();
    // Has to come before the rebuild, which only reads the stored tasks: a slot filled later would
    // have no row yet.
    if (_taskManager->CurrentTasksInitialised()) _taskManager->InitialiseCurrentTasks(false);
    RebuildItemPanels();
    _audioManager->PlayAudioClipOneShot("UI/Crafting_Panel", AudioGlobalClipTypes::SFX);
    _onMenuOpened.Raise(*this);
}

void TaskMenu::RebuildItemPanels() {
    GenerateTaskPanels(_playerManager->GetCurrentTasks());
}

void TaskMenu::GenerateTaskPanels(const std::vector<std::unique_ptr<TaskData>>& tasks) {
    Engine::Transform* content = ContentParent();
    if (!content) return;
    // With no rows tracked, whatever the content already holds is left alone. The handles are
    // cleared right after, as their rows are being destroyed.
    if (!_taskStubs.empty()) Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(*content);
    _taskStubs.clear();
    for (const auto& task : tasks)
        if (TaskStub* row = CreateRow(*task)) _taskStubs.emplace_back(row);
}

TaskStub* TaskMenu::CreateRow(const TaskData& task) {
    Engine::Transform* content = ContentParent();
    if (!content) return nullptr;
    TaskStub* row = _taskStubFactory->Create(*content, task);
    // Both handlers capture this menu, so it must outlive the row's events.
    row->OnClaimReward.Subscribe([this](const std::string& guid) { _taskManager->HandleTaskClaimed(guid); });
    row->OnTaskRemoved.Subscribe([this](const std::string& guid) { OnTaskRemoved(guid); });
    return row;
}

// Works by comparing guids. With rows A, B, C and A removed, B and C are kept; if the refill then
// stores D, only D lacks a row, so it alone is created, faded in and appended.
void TaskMenu::OnTaskRemoved(const std::string& oldGuid) {
    std::vector<Engine::Handle<TaskStub>> kept;
    for (const Engine::Handle<TaskStub>& row : _taskStubs) {
        // Handles to rows already destroyed are dropped here, so the list holds only live rows
        // afterwards.
        if (!row) continue;
        if (row->taskData().guid == oldGuid) {
            Engine::SceneObject::Destroy(&row->GetSceneObject());
        } else {
            kept.push_back(row);
        }
    }
    // Replaced before the comparison below, so the removed row no longer counts as showing its
    // task.
    _taskStubs = std::move(kept);
    _taskManager->InitialiseCurrentTasks(false);
    for (const auto& task : _playerManager->GetCurrentTasks()) {
        const bool shown = std::any_of(_taskStubs.begin(), _taskStubs.end(), [&](const auto& row) {
            return row && row->taskData().guid == task->guid;
        });
        if (shown) continue;
        if (TaskStub* row = CreateRow(*task)) {
            // Only rows added here fade in; those built by GenerateTaskPanels do not.
            row->DoFadeIn();
            _taskStubs.emplace_back(row);
        }
    }
}

void TaskMenu::OnTasksButtonPressed() {
    if (_taskList) _taskList->SetActive(true);
    if (_eventPanel) _eventPanel->SetActive(false);
    SelectTab(_tasksButton, _eventsButton);
}

void TaskMenu::OnEventsButtonPress() {
    if (_taskList) _taskList->SetActive(false);
    if (_eventPanel) _eventPanel->SetActive(true);
    SelectTab(_eventsButton, _tasksButton);
}

// Either tab may be null, and a missing label or backing image is skipped without affecting the
// other.
void TaskMenu::SelectTab(Engine::Button* selected, Engine::Button* other) {
    auto tint = [](Engine::Button* tab, Colour32 text, Colour32 image) {
        if (!tab) return;
        Engine::SceneObject& object = tab->GetSceneObject();
        if (auto* label = object.FindChild(TabTextPath)) {
            if (auto* graphic = label->GetComponent<Engine::Text>()) graphic->SetColour(text.ToColour());
        }
        if (auto* backing = object.GetComponent<Engine::Image>()) backing->SetColour(image.ToColour());
    };
    tint(selected, GameConstants::SELECTED_ICON_COLOR, GameConstants::SELECTED_BUTTON_COLOR);
    tint(other, GameConstants::UNSELECTED_ICON_COLOR, GameConstants::UNSELECTED_BUTTON_COLOR);
}

} // namespace Quillmere
