#pragma once
// A refused server load or save of the world: the reply and the load or save callback that was not
// called, for a retry to pass again.

#include <functional>
#include <utility>

#include "platform/EventArgs.h"
#include "platform/UserData.h"

namespace Tarnwick {

template <class W, class P> class PersistenceErrorEventArgs : public EventArgs {
public:
    PersistenceErrorEventArgs(UserData<W, P> userData, std::function<void()> interruptedAction)
        : _userData(std::move(userData)), _interruptedAction(std::move(interruptedAction)) {}

    const UserData<W, P>& GetUserData() const { return _userData; }
    const std::function<void()>& InterruptedAction() const { return _interruptedAction; }

private:
    UserData<W, P> _userData;
    std::function<void()> _interruptedAction;
};

} // namespace Tarnwick
