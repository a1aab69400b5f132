/*
 * Gives each species its own bit in a 32-bit integer, so a set of species fits in one value that
 * the two operators build and test. Bits 0 to 29 are taken. Since the values are stored, a species
 * must keep its bit and a new one needs a free bit.
 */
#pragma once
// The photographable species as flags, one bit each; the per-species photo record of the saved data
// uses the same values.

#include <cstdint>

namespace Quillmere {

enum class BirdSubject : std::int32_t {
    None = 0,
    AmericanRobin = 1 << 0,
    FemaleMountainBluebird = 1 << 1,
    MaleMountainBluebird = 1 << 2,
    MaskedLovebird = 1 << 3,
    RosyfacedLovebird = 1 << 4,
    AfricanGreyParrot = 1 << 5,
    EuropeanRobin = 1 << 6,
    EurasianJay = 1 << 7,
    HoodedCrow = 1 << 8,
    LaughingKookaburra = 1 << 9,
    AustralianMagpie = 1 << 10,
    BluewingedKookaburra = 1 << 11,
    VariedThrush = 1 << 12,
    AmericanYellowWarbler = 1 << 13,
    HoodedOriole = 1 << 14,
    FemaleBandedKingfisher = 1 << 15,
    MaleBandedKingfisher = 1 << 16,
    OrientalDwarfKingfisher = 1 << 17,
    MaleEclectusParrot = 1 << 18,
    BlueFrontedFigParrot = 1 << 19,
    FemaleEclectusParrot = 1 << 20,
    ParadiseTanager = 1 << 21,
    SevencolouredTanager = 1 << 22,
    GoldenHoodedTanager = 1 << 23,
    LittleKingfisher = 1 << 24,
    SouthernSilveryKingfisher = 1 << 25,
    MarquesanKingfisher = 1 << 26,
    NewZealandKaka = 1 << 27,
    Kea = 1 << 28,
    Kakapo = 1 << 29,
};

// A scoped enum has no bitwise operators of its own, hence the casts. AmericanRobin |
// MaskedLovebird is 1 | 8 = 9, a set that equals no single enumerator.
constexpr BirdSubject operator|(BirdSubject a, BirdSubject b) {
    return static_cast<BirdSubject>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
// The result does not convert to bool, so membership is tested by comparing with None: the set 9
// masked with MaskedLovebird leaves 8, with HoodedCrow 0.
constexpr BirdSubject operator&(BirdSubject a, BirdSubject b) {
    return static_cast<BirdSubject>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

} // namespace Quillmere
