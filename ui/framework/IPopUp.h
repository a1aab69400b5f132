#pragma once
// Implemented by TransitionPanel (ui/framework) and so by every popup panel.
// What the popup queue can show: whether the popup shows, how it fills its queue entry, and the
// continuation the queue handed it.

namespace Quillmere {

class IPopUp {
public:
    virtual ~IPopUp() = default;
    virtual bool IsActive() const = 0;
    virtual void ConfigurePopUpData() = 0;
    virtual void OnCloseAction() = 0;
};

} // namespace Quillmere
