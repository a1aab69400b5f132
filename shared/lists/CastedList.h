/*
 * Wraps a caller's vector of shared source pointers and converts items as they are read, stored or
 * searched for. Reads go through Checked, writes and lookups through Tolerant, and the size and
 * order are the wrapped vector's own. The view holds no items itself, so changes made on either
 * side are seen on both, and the vector must outlive the view and its enumerators.
 */
#pragma once
// A view that presents a list of shared objects of one type as a list of another, without copying.
// Reading converts with a checked cast (an item of another type throws std::bad_cast; none stays none);
// writing converts with a tolerant cast (an item that is not a source object becomes none).

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace Tarnwick::Lists {

template <class TTarget, class TSource> class CastedList {
public:
    using TargetPtr = std::shared_ptr<TTarget>;
    using SourcePtr = std::shared_ptr<TSource>;

    // Walks the wrapped list, converting each current item with the checked cast.
    class CastedEnumerator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TargetPtr;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TargetPtr;

        CastedEnumerator() = default;
        explicit CastedEnumerator(typename std::vector<SourcePtr>::const_iterator base)
            : BaseEnumerator(base) {}
        // Converts at each dereference, so a mismatched item throws only when it is reached. The
        // result is a pointer by value, not a reference into the list.
        TargetPtr operator*() const { return Checked(*BaseEnumerator); }
        CastedEnumerator& operator++() {
            ++BaseEnumerator;
            return *this;
        }
        CastedEnumerator operator++(int) {
            CastedEnumerator before = *this;
            ++BaseEnumerator;
            return before;
        }
        bool operator==(const CastedEnumerator&) const = default;

        // Like the vector iterator it is, this becomes invalid when the vector reallocates, as Add
        // or Insert through the view can cause.
        typename std::vector<SourcePtr>::const_iterator BaseEnumerator;
    };

    explicit CastedList(std::vector<SourcePtr>& baseList) : BaseList(&baseList) {}

    // Reading.
    TargetPtr operator[](std::size_t index) const { return Checked(BaseList->at(index)); }
    std::size_t Count() const { return BaseList->size(); }
    bool IsReadOnly() const { return false; }
    bool Contains(const TargetPtr& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const TargetPtr& item) const {
        // Converted once up front; the loop then compares pointers, so an equal but distinct
        // object is not found, and null finds the first empty slot.
        SourcePtr source = Tolerant(item);
        for (std::size_t i = 0; i < BaseList->size(); ++i) {
            if ((*BaseList)[i] == source) return static_cast<int>(i);
        }
        return -1;
    }
    CastedEnumerator begin() const { return CastedEnumerator(BaseList->cbegin()); }
    CastedEnumerator end() const { return CastedEnumerator(BaseList->cend()); }

    // Changing (forwarded to the wrapped list).
    void Set(std::size_t index, const TargetPtr& item) { BaseList->at(index) = Tolerant(item); }
    void Add(const TargetPtr& item) { BaseList->push_back(Tolerant(item)); }
    void Insert(std::size_t index, const TargetPtr& item) {
        // An index equal to Count() is allowed and appends, whereas RemoveAt rejects it. The check
        // comes first because vector::insert past the end is undefined.
        if (index > BaseList->size()) throw std::out_of_range("Index must be within the bounds of the List.");
        BaseList->insert(BaseList->begin() + static_cast<std::ptrdiff_t>(index), Tolerant(item));
    }
    bool Remove(const TargetPtr& item) {
        int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }
    void RemoveAt(std::size_t index) {
        if (index >= BaseList->size()) throw std::out_of_range("Index was out of range.");
        BaseList->erase(BaseList->begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Clear() { BaseList->clear(); }
    void CopyTo(std::vector<SourcePtr>& array, std::size_t arrayIndex) const {
        // Copying overwrites existing slots and never grows the array: 3 items from index 2 need a
        // size of at least 5. Source pointers are copied as they are, with no cast.
        if (arrayIndex + BaseList->size() > array.size())
            throw std::out_of_range("Destination array is too short.");
        std::copy(BaseList->begin(), BaseList->end(),
                  array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }

    std::vector<SourcePtr>* BaseList;

private:
    static TargetPtr Checked(const SourcePtr& item) {
        // Must come before the cast, whose null result would otherwise make an empty slot look
        // like a mismatch.
        if (!item) return nullptr;
        TargetPtr target = std::dynamic_pointer_cast<TTarget>(item);
        if (!target) throw std::bad_cast();
        return target;
    }
    static SourcePtr Tolerant(const TargetPtr& item) { return std::dynamic_pointer_cast<TSource>(item); }
};

} // namespace Tarnwick::Lists
