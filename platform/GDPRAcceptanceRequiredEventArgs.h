#pragma once
// Asks the login scene to show the privacy-terms dialog; the action runs when the player accepts.

#include <functional>
#include <utility>

#include "platform/EventArgs.h"

namespace Tarnwick {

class GDPRAcceptanceRequiredEventArgs : public EventArgs {
public:
    explicit GDPRAcceptanceRequiredEventArgs(std::function<void()> onGDPRAcceptance)
        : OnGDPRAcceptance(std::move(onGDPRAcceptance)) {}
    std::function<void()> OnGDPRAcceptance;
};

} // namespace Tarnwick
