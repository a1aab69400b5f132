#pragma once
// The bindings of one installer, in their fixed order. A slot is one binding of the list; the
// installer fills the slots of the classes the game core builds, and each later layer fills the slots
// of its own classes (a layer below cannot name them) before the container starts. Installing runs
// the filled slots in slot order, so the order of eager creation, and with it the order of the
// ordered start's registrations, is the list's whichever layer makes the binding.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/di/Container.h"

namespace Quillmere {

template <class Slot> class BindingSlots {
public:
    using Binder = std::function<void(Engine::Container&)>;

    // A slot takes one binder; filling it again throws std::invalid_argument.
    void Fill(Slot slot, Binder binder) {
        if (!binder) throw std::invalid_argument("A binding slot needs a binder");
        if (!_binders.emplace(slot, std::move(binder)).second) {
            throw std::invalid_argument("Binding slot " + std::to_string(static_cast<int>(slot)) +
                                        " is filled already");
        }
    }
    bool IsFilled(Slot slot) const { return _binders.contains(slot); }

    void InstallAll(Engine::Container& container) const {
        for (const auto& [slot, binder] : _binders)
            binder(container);
    }

private:
    std::map<Slot, Binder> _binders; // slot order
};

} // namespace Quillmere
