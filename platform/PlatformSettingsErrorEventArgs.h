#pragma once
// A SETTINGS reply the start-up cannot use: the reply as received and the start-up's continuation.

#include <functional>
#include <utility>

#include "platform/EventArgs.h"
#include "platform/ReplyRecords.h"

namespace Tarnwick {

class PlatformSettingsErrorEventArgs : public EventArgs {
public:
    PlatformSettingsErrorEventArgs(JsonData data, std::function<void()> interruptedAction)
        : _data(std::move(data)), _interruptedAction(std::move(interruptedAction)) {}

    const JsonData& Data() const { return _data; }
    const std::function<void()>& InterruptedAction() const { return _interruptedAction; }

private:
    JsonData _data;
    std::function<void()> _interruptedAction;
};

} // namespace Tarnwick
