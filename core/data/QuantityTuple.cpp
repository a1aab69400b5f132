#include "core/data/QuantityTuple.h"

#include <limits>
#include <stdexcept>

namespace Quillmere {

namespace {

// Signed overflow is undefined, so counts are added and multiplied as unsigned 32-bit values and the
// bits are read back as signed: the wrap-around is then well defined.
std::int32_t Wrap(std::uint32_t bits) {
    return static_cast<std::int32_t>(bits);
}
std::uint32_t Bits(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

} // namespace

bool QuantityTuple::IsEmpty() const {
    return id.empty() || id == "-";
}

std::string QuantityTuple::ToString() const {
    return id + ": " + std::to_string(quant);
}

QuantityTuple QuantityTuple::operator+(const QuantityTuple& other) const {
    if (id != other.id) {
        throw std::invalid_argument("QuantityTuples do not have the same ID and therefore cannot be added.");
    }
    return *this + other.quant;
}

QuantityTuple QuantityTuple::operator-(const QuantityTuple& other) const {
    if (id != other.id) {
        throw std::invalid_argument(
            "QuantityTuples do not have the same ID and therefore cannot be subtracted.");
    }
    return *this - other.quant;
}

QuantityTuple QuantityTuple::operator+(std::int32_t n) const {
    return {id, Wrap(Bits(quant) + Bits(n))};
}

QuantityTuple QuantityTuple::operator-(std::int32_t n) const {
    return {id, Wrap(Bits(quant) - Bits(n))};
}

QuantityTuple QuantityTuple::operator*(std::int32_t n) const {
    return {id, Wrap(Bits(quant) * Bits(n))};
}

QuantityTuple QuantityTuple::operator/(std::int32_t n) const {
    if (n == 0) return {id, 0};
    // The one quotient that does not fit: it wraps to the dividend instead of trapping.
    if (n == -1 && quant == std::numeric_limits<std::int32_t>::min()) return {id, quant};
    return {id, quant / n};
}

} // namespace Quillmere
