#pragma once
// A binary min-heap kept in a growable list, ordered by the element's own three-way CompareTo (negative,
// zero, positive). Equal elements are not handed out in arrival order: an element that needs arrival
// order among equals must build it into its own comparison.

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "shared/extensions/TextOf.h"

namespace Tarnwick::Extensions {

template <class T>
concept SelfComparable = requires(const T& a, const T& b) {
    { a.CompareTo(b) } -> std::convertible_to<int>;
};

template <SelfComparable T> class PriorityQueue {
public:
    PriorityQueue() = default;

    // Adding and taking. Dequeue and Peek on an empty queue throw std::out_of_range; check Count first.
    void Enqueue(T item) {
        data.push_back(std::move(item));
        std::size_t c = data.size() - 1;
        while (c > 0) {
            std::size_t p = (c - 1) / 2;
            if (data[c].CompareTo(data[p]) >= 0) break; // an equal parent stops the climb
            std::swap(data[c], data[p]);
            c = p;
        }
    }

    T Dequeue() {
        if (data.empty()) throw std::out_of_range("PriorityQueue is empty");
        T front = std::move(data.front());
        if (data.size() > 1) data.front() = std::move(data.back());
        data.pop_back();
        if (data.empty()) return front;
        const std::size_t last = data.size() - 1;
        std::size_t p = 0;
        std::size_t c = 1;
        while (c <= last) {
            // The right child wins only when strictly smaller than the left one.
            if (c + 1 <= last && data[c + 1].CompareTo(data[c]) < 0) c = c + 1;
            if (data[p].CompareTo(data[c]) <= 0) break;
            std::swap(data[p], data[c]);
            p = c;
            c = 2 * p + 1;
        }
        return front;
    }

    const T& Peek() const {
        if (data.empty()) throw std::out_of_range("PriorityQueue is empty");
        return data.front();
    }

    std::size_t Count() const { return data.size(); }

    // Diagnosis (O(n)).
    std::string ToString() const {
        std::string text;
        for (const T& item : data)
            text += TextOf(item) + " ";
        return text + "count = " + std::to_string(data.size());
    }

    bool IsConsistent() const {
        for (std::size_t i = 0; i < data.size(); ++i) {
            std::size_t left = 2 * i + 1;
            std::size_t right = left + 1;
            if (left < data.size() && data[i].CompareTo(data[left]) > 0) return false;
            if (right < data.size() && data[i].CompareTo(data[right]) > 0) return false;
        }
        return true;
    }

private:
    std::vector<T> data; // the heap in array layout: children of p at 2p+1 and 2p+2
};

} // namespace Tarnwick::Extensions
