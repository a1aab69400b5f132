/*
 * Keeps tagged back-button actions and, on a press, runs them from the highest priority down until
 * one returns true.
 */
#include "ui/framework/BackButtonManager.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Quillmere {

void BackButtonManager::AddBackButtonAction(const std::string& tag, std::function<bool()> action,
                                            std::int32_t priority) {
    auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.tag == tag; });
    if (found != _entries.end()) {
        // A known tag is updated in place, so it keeps its position among equal priorities.
        found->action = std::move(action);
        found->priority = priority;
    } else {
        _entries.push_back({tag, std::move(action), priority});
    }
}

void BackButtonManager::RemoveBackButtonAction(const std::string& tag) {
    std::erase_if(_entries, [&](const Entry& e) { return e.tag == tag; });
}

void BackButtonManager::TriggerBackButton() {
    Engine::Log::Info("Back button!");
    // A copy: an action may add or remove entries.
    std::vector<Entry> ordered = _entries;
    // Stable, so equal priorities run in the order they were added: priorities 1, 5, 5 run as
    // second, third, first.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Entry& a, const Entry& b) { return a.priority > b.priority; });
    for (const Entry& entry : ordered) {
        // An empty action is passed over, and one that returns false lets the next try.
        if (entry.action && entry.action()) {
            Engine::Log::Info("Back button function found: " + entry.tag);
            return;
        }
    }
    Engine::Log::Info("No valid back button action found!");
}

} // namespace Quillmere
