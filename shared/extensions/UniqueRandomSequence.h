/*
 * Hands out a random selection from a list without repeating a position, doing the random work one
 * step at a time. The sequence holds only a pointer to the list and a count, while each iterator
 * carries its own progress and the positions it has used. The list must outlive both and keep its
 * size during a walk. When the count covers the whole list, the items come in list order with no
 * draw at all.
 */
#pragma once
// The lazy sequence behind ListExtensions::UniqueRandomItems: `count` items at distinct positions,
// each drawn when the consumer steps to it; every begin() starts a fresh draw.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/base/Random.h"

namespace Tarnwick::Extensions {

template <class T> class UniqueRandomSequence {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;

        Iterator() = default;
        reference operator*() const { return (*_list)[_current]; }
        pointer operator->() const { return &(*_list)[_current]; }
        Iterator& operator++() {
            ++_yielded;
            if (_inOrder) {
                _current = _yielded;
            } else {
                _picked.push_back(_current); // recorded only once the consumer moves on
                // With count 3 on 5 items, the draws fall at construction and on the first two
                // steps; the third step ends the walk without one.
                if (_yielded < _count) Draw();
            }
            return *this;
        }
        void operator++(int) { ++*this; }
        // Finished iterators are equal to one another, which lets a default-constructed one serve
        // as end().
        bool operator==(const Iterator& other) const {
            return Done() == other.Done() && (Done() || _yielded == other._yielded);
        }

    private:
        friend class UniqueRandomSequence;
        Iterator(const std::vector<T>* list, int count) : _list(list) {
            const int size = static_cast<int>(list->size());
            if (size == 0) return;
            _inOrder = count >= size;
            // A negative count gives an empty walk.
            _count = _inOrder ? size : std::max(count, 0);
            if (_count > 0 && !_inOrder) Draw();
        }
        void Draw() {
            const int size = static_cast<int>(_list->size());
            // Redraws until the position is unused. A free one remains, because drawing happens
            // only while fewer than _count positions are used and _count is below the list size.
            do {
                _current = Engine::Random::Range(0, size);
            } while (std::find(_picked.begin(), _picked.end(), _current) != _picked.end());
        }
        bool Done() const { return _list == nullptr || _yielded >= _count; }

        const std::vector<T>* _list = nullptr;
        bool _inOrder = false;
        int _count = 0;
        int _yielded = 0;
        int _current = 0;
        std::vector<int> _picked;
    };

    UniqueRandomSequence(const std::vector<T>& list, int count) : _list(&list), _count(count) {}
    Iterator begin() const { return Iterator(_list, _count); }
    Iterator end() const { return Iterator(); }

private:
    const std::vector<T>* _list;
    int _count;
};

} // namespace Tarnwick::Extensions
