#pragma once
// A failed server call: its reply record T and the action that runs it again (may be empty).

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/EventArgs.h"

namespace Tarnwick {

template <class T> class RemoteErrorEventArgs : public EventArgs {
public:
    explicit RemoteErrorEventArgs(T remoteData) : _remoteData(std::move(remoteData)) {}
    RemoteErrorEventArgs(T remoteData, std::function<void()> interruptedAction)
        : _remoteData(std::move(remoteData)), _interruptedAction(std::move(interruptedAction)) {}

    const T& RemoteData() const { return _remoteData; }
    const std::function<void()>& InterruptedAction() const { return _interruptedAction; }

    // Views of the reply
    bool HasErrors() const { return _remoteData.HasErrors(); }
    bool IsSuccessStatusCode() const { return _remoteData.IsSuccessStatusCode; }
    std::int32_t StatusCode() const { return _remoteData.StatusCode; }
    const std::vector<std::int32_t>& Errors() const { return _remoteData.errors; }

protected:
    void SetRemoteData(T remoteData) { _remoteData = std::move(remoteData); }
    void SetInterruptedAction(std::function<void()> action) { _interruptedAction = std::move(action); }

private:
    T _remoteData;
    std::function<void()> _interruptedAction;
};

} // namespace Tarnwick
