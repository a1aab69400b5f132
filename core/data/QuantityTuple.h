#pragma once
// An item id with a whole-number count: the unit of inventories, prices, rewards and recipes.

#include <cstdint>
#include <string>

#include "engine/io/JsonRecord.h"

namespace Quillmere {

struct QuantityTuple {
    std::string id; // "" stands for the absent id
    std::int32_t quant = 0;

    QuantityTuple() = default;
    QuantityTuple(std::string id_, std::int32_t quantity) : id(std::move(id_)), quant(quantity) {}

    // Empty when the id is "" or "-"; the count plays no part.
    bool IsEmpty() const;
    // "id: count".
    std::string ToString() const;

    // Tuple with tuple: the ids must be equal, else std::invalid_argument with the fixed message.
    // Counts wrap at 32 bits.
    QuantityTuple operator+(const QuantityTuple& other) const;
    QuantityTuple operator-(const QuantityTuple& other) const;
    // Tuple with a number: the id is kept. Division truncates toward zero; by 0 it gives 0.
    QuantityTuple operator+(std::int32_t n) const;
    QuantityTuple operator-(std::int32_t n) const;
    QuantityTuple operator*(std::int32_t n) const;
    QuantityTuple operator/(std::int32_t n) const;

    bool operator==(const QuantityTuple&) const = default;

    ROOSTEL_RECORD(QuantityTuple, id, quant)
};

} // namespace Quillmere
