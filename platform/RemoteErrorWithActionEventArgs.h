#pragma once
// A request for an error popup: its texts and the action run when the player dismisses it.

#include <functional>
#include <string>
#include <utility>

#include "platform/EventArgs.h"

namespace Tarnwick {

class RemoteErrorWithActionEventArgs : public EventArgs {
public:
    RemoteErrorWithActionEventArgs(std::string errorTitle, std::string errorDescription,
                                   std::function<void()> onHandledAction)
        : _errorTitle(std::move(errorTitle)), _errorDescription(std::move(errorDescription)),
          _onHandledAction(std::move(onHandledAction)) {}

    const std::string& ErrorTitle() const { return _errorTitle; }
    const std::string& ErrorDescription() const { return _errorDescription; }
    const std::function<void()>& OnHandledAction() const { return _onHandledAction; }

private:
    std::string _errorTitle;
    std::string _errorDescription;
    std::function<void()> _onHandledAction;
};

} // namespace Tarnwick
