#pragma once
// The bindings of one installer, in their fixed order. A slot is one class's binding (with its
// aliases); each layer's bindings fill the slots of its own classes (a layer below cannot name them)
// before the container starts. Installing runs the filled slots in slot order, so the order of eager
// creation, and with it the order of the ordered start's registrations, is the list's whichever layer
// makes the binding. Whether a slot is eager is said once, in the installer's table of slots.

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/di/Container.h"

namespace Quillmere {

// One entry of an installer's table of slots, in the order of its Slot enum.
struct SlotInfo {
    std::string_view name;
    bool eager = false; // created (or injected) by the container's Start, in slot order
};
inline constexpr bool Eager = true;

template <class Slot> class BindingSlots {
public:
    // `installer` names the installer in error texts ("slot Main::UIManager filled twice").
    BindingSlots(std::string_view installer, std::span<const SlotInfo> table)
        : _installer(installer), _table(table) {}

    using Binder = std::function<Engine::Container::Options(Engine::Container&)>;

    // A binder makes the slot's one binding, and its aliases, and returns the options of that binding,
    // which are made eager when the table says so. Filling a slot twice, or with an empty binder,
    // throws std::invalid_argument.
    void Fill(Slot slot, Binder binder) {
        if (!binder) throw std::invalid_argument(Name(slot) + " needs a binder");
        Store(slot, [binder = std::move(binder), eager = Info(slot).eager](Engine::Container& container) {
            Engine::Container::Options options = binder(container);
            if (eager) options.Eager();
        });
    }
    // A binder that returns nothing (the tick list's) is only for a slot that is not eager.
    template <class VoidBinder>
    requires std::is_void_v<std::invoke_result_t<VoidBinder&, Engine::Container&>>
    void Fill(Slot slot, VoidBinder binder) {
        if (Info(slot).eager)
            throw std::invalid_argument(Name(slot) + " is eager: its binder returns the binding");
        Store(slot, std::move(binder));
    }
    bool IsFilled(Slot slot) const { return _binders.contains(slot); }
    // "slot Main::UIManager"
    std::string Name(Slot slot) const { return "slot " + QualifiedName(slot); }
    // The qualified names of the slots nobody filled, in slot order.
    std::vector<std::string> Unfilled() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < _table.size(); ++i) {
            if (!IsFilled(static_cast<Slot>(i))) names.push_back(QualifiedName(static_cast<Slot>(i)));
        }
        return names;
    }

    void InstallAll(Engine::Container& container) const {
        for (const auto& [slot, binder] : _binders)
            binder(container);
    }

private:
    const SlotInfo& Info(Slot slot) const { return _table[static_cast<std::size_t>(slot)]; }
    std::string QualifiedName(Slot slot) const {
        return std::string(_installer) + "::" + std::string(Info(slot).name);
    }
    void Store(Slot slot, std::function<void(Engine::Container&)> binder) {
        if (!_binders.emplace(slot, std::move(binder)).second) {
            throw std::invalid_argument(Name(slot) + " filled twice");
        }
    }

    std::string_view _installer;
    std::span<const SlotInfo> _table;
    std::map<Slot, std::function<void(Engine::Container&)>> _binders; // slot order
};

// An installer whose bindings are its slots, installed in slot order. The installer passes its name
// and its table of slots; one that installs only under a condition hides InstallBindings and calls
// InstallSlots.
template <class SlotEnum> class SlotInstaller {
public:
    using Slot = SlotEnum;

    BindingSlots<Slot>& Slots() { return _slots; }
    const BindingSlots<Slot>& Slots() const { return _slots; }
    void InstallBindings(Engine::Container& container) const { InstallSlots(container); }

protected:
    SlotInstaller(std::string_view installer, std::span<const SlotInfo> table) : _slots(installer, table) {}
    void InstallSlots(Engine::Container& container) const { _slots.InstallAll(container); }

private:
    BindingSlots<Slot> _slots;
};

} // namespace Quillmere
