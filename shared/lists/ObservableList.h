#pragma once
// A list that tells listeners when items are added or removed. Writing an item in place raises nothing.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"

namespace Tarnwick::Lists {

template <class T> class ObservableList {
public:
    using OnItemChangedHandler = Engine::Event<T>;

    ObservableList() = default;
    virtual ~ObservableList() = default;
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    // Reading. Access outside the list throws std::out_of_range.
    std::size_t Count() const { return _items.size(); }
    bool IsReadOnly() const { return false; }
    bool Any() const { return !_items.empty(); }
    const T& operator[](std::size_t index) const { return _items.at(index); }
    T& operator[](std::size_t index) { return _items.at(index); }
    int IndexOf(const T& item) const {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (_items[i] == item) return static_cast<int>(i);
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    // Changing. Events are raised after the change.
    void Add(T item) {
        _items.push_back(item);
        TriggerOnItemAdded(item);
    }
    void Insert(std::size_t index, T item) {
        if (index > _items.size()) throw std::out_of_range("Index must be within the bounds of the List.");
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), item);
        TriggerOnItemAdded(item);
    }
    // An index at or past the end is ignored; a negative one throws std::out_of_range.
    void RemoveAt(int index) {
        if (index < 0) throw std::out_of_range("Index was out of range.");
        if (static_cast<std::size_t>(index) >= _items.size()) return;
        T item = std::move(_items[static_cast<std::size_t>(index)]);
        _items.erase(_items.begin() + index);
        TriggerOnItemRemoved(item);
    }
    bool Remove(const T& item) {
        int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    // Listeners hear every item, in order, before anything is removed.
    void Clear() {
        if (!OnItemRemoved.Empty()) {
            std::vector<T> removed = _items;
            for (const T& item : removed)
                OnItemRemoved.Raise(item);
        }
        _items.clear();
    }
    [[noreturn]] void CopyTo(std::vector<T>&, std::size_t) const {
        throw std::logic_error("The method or operation is not implemented.");
    }

    void TriggerOnItemAdded(const T& item) { OnItemAdded.Raise(item); }
    void TriggerOnItemRemoved(const T& item) { OnItemRemoved.Raise(item); }

    // Events.
    OnItemChangedHandler OnItemAdded;
    OnItemChangedHandler OnItemRemoved;

protected:
    std::vector<T> _items;
};

} // namespace Tarnwick::Lists
