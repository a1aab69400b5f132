#pragma once
// Port: implemented by GameUI (ui/framework); test double: SceneDoubles (GameManagerTest).
// What the main scene needs of the UI layer: the HUD switch, the back-button stack and the generic
// two-button popup.

#include <cstdint>
#include <functional>
#include <string>

namespace Quillmere {

class IGameUI {
public:
    using Action = std::function<void()>;
    virtual ~IGameUI() = default;

    virtual void ShowHUD(bool show, bool instant) = 0;

    // Back-button stack: an action returns true when it consumed the back key.
    virtual void AddBackButtonAction(const std::string& tag, std::function<bool()> action,
                                     std::int32_t priority) = 0;
    virtual void RemoveBackButtonAction(const std::string& tag) = 0;
    virtual void TriggerBackButton() = 0;

    // Shows the popup at once; `onHidden` runs once it has hidden, by either button or otherwise.
    // Answers an action that hides it.
    virtual Action ShowGenericPopup(const std::string& title, const std::string& description, Action onAccept,
                                    Action onCancel, Action onHidden) = 0;
};

} // namespace Quillmere
