#pragma once
// The back-button stack: tagged actions tried by descending priority until one consumes the key.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quillmere {

class BackButtonManager {
public:
    // Adds the action under the tag, or replaces action and priority of the entry with this tag.
    void AddBackButtonAction(const std::string& tag, std::function<bool()> action, std::int32_t priority);
    void RemoveBackButtonAction(const std::string& tag);
    // Logs "Back button!", then runs the actions by descending priority (earlier first on a tie) until
    // one returns true.
    void TriggerBackButton();

private:
    struct Entry {
        std::string tag;
        std::function<bool()> action;
        std::int32_t priority;
    };
    std::vector<Entry> _entries;
};

} // namespace Quillmere
