// Least form: a popup is logged with its title and answers through the returned actions; its panel comes
// later, completing it in place.
#pragma once
// The host of the generic two-button popups.

#include <functional>
#include <string>

namespace Quillmere {

class PopUpManager {
public:
    using Action = std::function<void()>;

    // The popup shows at once. Answers an action that hides it: `onHidden` runs once, on the first hide.
    Action ShowGenericPopup(const std::string& title, const std::string& description, Action onAccept,
                            Action onCancel, Action onHidden);
};

} // namespace Quillmere
