#pragma once
// A failed content download: the manifest entry of the file that failed (none when the manifest itself
// failed) and the action that runs the download again. The entry type belongs to the content code.

#include <functional>
#include <optional>
#include <utility>

#include "platform/EventArgs.h"

namespace Tarnwick {

template <class ManifestItem> struct DLCRetrievalErrorEventArgs : EventArgs {
    DLCRetrievalErrorEventArgs(std::optional<ManifestItem> item, std::function<void()> interruptedAction)
        : Item(std::move(item)), InterruptedAction(std::move(interruptedAction)) {}

    std::optional<ManifestItem> Item;
    std::function<void()> InterruptedAction;
};

} // namespace Tarnwick
