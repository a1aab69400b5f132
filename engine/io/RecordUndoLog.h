#pragma once
// The old values of the fields a read over an existing record has replaced, so that a read that fails
// half-way can put them back. Only the fields of the record read over are kept: whatever lies inside
// a list, a map or a shared record is built fresh by the read and dropped on failure. Saving moves the
// old value out (the read replaces it whole) except where the read starts from it: plain values,
// vectors of three floats and shared records are copied.

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/io/RecordTraits.h"

namespace Engine::Json {

class RecordUndoLog {
public:
    template <class F> void Save(F& field) {
        _entries.emplace_back(); // the slot first, so that no old value is lost to a failed allocation
        if constexpr (std::is_trivially_copyable_v<F> || IsSharedRecord<F>::value)
            _entries.back() = std::make_unique<Saved<F>>(field, field);
        else
            _entries.back() = std::make_unique<Saved<F>>(field, std::move(field));
    }

    // Puts every saved value back, the latest first.
    void Restore() noexcept {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
            if (*it) (*it)->Restore();
        _entries.clear();
    }

private:
    struct Entry {
        virtual ~Entry() = default;
        virtual void Restore() noexcept = 0;
    };
    template <class F> struct Saved final : Entry {
        template <class Old> Saved(F& target, Old&& old) : _target(target), _old(std::forward<Old>(old)) {}
        void Restore() noexcept override { _target = std::move(_old); }
        F& _target;
        F _old;
    };

    std::vector<std::unique_ptr<Entry>> _entries;
};

} // namespace Engine::Json
