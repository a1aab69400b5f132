/*
 * Fixes the value rules for items and prices: arithmetic on pairs of id and count, the kind that
 * an id's prefix names, which ids are currencies, the price of hurrying, and colour blending. The
 * larger tests are tables of inputs and expected results run by one loop, with a trace or a
 * streamed value that names the failing row. Where an input is refused, the test expects
 * std::invalid_argument and compares its message as well.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/data/GameConstants.h"
#include "core/data/ItemIdResolver.h"
#include "core/data/QuantityTuple.h"

using Quillmere::GameConstants;
using Quillmere::ItemIdResolver;
using Quillmere::ItemType;
using Quillmere::QuantityTuple;

namespace {

// One row of the arithmetic table. The operation is a callable so that it runs inside the loop,
// where a throw can be caught, and not while the table is being built.
struct TupleRule {
    const char* name;
    std::function<QuantityTuple()> operation;
    std::optional<QuantityTuple> expected; // nothing: the operation throws `error`
    const char* error = "";
};

// These are compared in full with the text of the exception, so a change of wording in the
// operators has to be made here too.
const char* kAddError = "QuantityTuples do not have the same ID and therefore cannot be added.";
const char* kSubtractError = "QuantityTuples do not have the same ID and therefore cannot be subtracted.";

} // namespace

TEST(QuantityTuple, ArithmeticRules) {
    // Counts wrap like 32-bit two's complement numbers: INT_MAX + 1 gives INT_MIN, and 0x40000000
    // * 4 is 2^32, whose low 32 bits are 0. Built-in int arithmetic leaves signed overflow,
    // INT_MIN / -1 and division by zero undefined, so the operators must handle these cases
    // themselves.
    const TupleRule rules[] = {
        {"equal ids add", [] { return QuantityTuple("_SC", 10) + QuantityTuple("_SC", 5); },
         QuantityTuple("_SC", 15)},
        {"equal ids subtract below zero", [] { return QuantityTuple("_SC", 10) - QuantityTuple("_SC", 15); },
         QuantityTuple("_SC", -5)},
        {"unequal ids do not add", [] { return QuantityTuple("_SC", 10) + QuantityTuple("_BC", 5); },
         std::nullopt, kAddError},
        {"unequal ids do not subtract", [] { return QuantityTuple("_SC", 10) - QuantityTuple("_BC", 5); },
         std::nullopt, kSubtractError},
        {"absent ids are equal", [] { return QuantityTuple() + QuantityTuple("", 2); }, QuantityTuple("", 2)},
        {"a number keeps the id", [] { return QuantityTuple("_BC", 7) + 3; }, QuantityTuple("_BC", 10)},
        {"multiply", [] { return QuantityTuple("_BC", 7) * -2; }, QuantityTuple("_BC", -14)},
        {"divide truncates", [] { return QuantityTuple("_BC", 7) / 2; }, QuantityTuple("_BC", 3)},
        {"divide truncates toward zero", [] { return QuantityTuple("_BC", -7) / 2; },
         QuantityTuple("_BC", -3)},
        {"divide by zero gives zero", [] { return QuantityTuple("_BC", 7) / 0; }, QuantityTuple("_BC", 0)},
        {"smallest count by -1 wraps", [] { return QuantityTuple("_BC", INT_MIN) / -1; },
         QuantityTuple("_BC", INT_MIN)},
        {"add wraps", [] { return QuantityTuple("_BC", INT_MAX) + 1; }, QuantityTuple("_BC", INT_MIN)},
        {"subtract wraps", [] { return QuantityTuple("_BC", INT_MIN) - QuantityTuple("_BC", 1); },
         QuantityTuple("_BC", INT_MAX)},
        {"multiply wraps", [] { return QuantityTuple("_BC", 0x40000000) * 4; }, QuantityTuple("_BC", 0)},
    };
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.name);
        if (rule.expected) {
            EXPECT_EQ(rule.operation(), *rule.expected);
        } else {
            try {
                rule.operation();
                // Reached only if the operation returned; without it, a rule that no longer throws
                // would pass unnoticed.
                ADD_FAILURE() << "no error";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), rule.error);
            }
        }
    }
}

TEST(QuantityTuple, EmptinessAndText) {
    // Emptiness follows from the id and not from the count: "-" with 7 and "" with 3 are empty,
    // while "_SC" with 0 or -4 is not.
    EXPECT_TRUE(QuantityTuple("-", 7).IsEmpty());
    EXPECT_TRUE(QuantityTuple().IsEmpty());
    EXPECT_TRUE(QuantityTuple("", 3).IsEmpty());
    EXPECT_FALSE(QuantityTuple("_SC", 0).IsEmpty());
    EXPECT_FALSE(QuantityTuple("_SC", -4).IsEmpty());
    EXPECT_EQ(QuantityTuple("_SC", -4).ToString(), "_SC: -4");
    EXPECT_EQ(QuantityTuple().ToString(), ": 0");
    EXPECT_EQ(Engine::Json::ToJson(QuantityTuple("_S001", 1)), R"({"id":"_S001","quant":1})");
}

TEST(ItemIdResolver, PrefixRuleNamesTheKind) {
    // A longer code must win over a shorter one it begins with: "_BC" is a currency although "_B"
    // and "_B004" are birds, and "_SC" is not a seed although "_S001" is. "_SC7" shows that the
    // beginning alone decides.
    const std::pair<const char*, ItemType> cases[] = {
        {"_SC", ItemType::AdvertisingCurrency},
        {"_S001", ItemType::Seed},
        {"_XP", ItemType::XP},
        {"_X017", ItemType::Accessory},
        {"_B", ItemType::Bird},
        {"_BC", ItemType::DeliveryCurrency},
        {"_B004", ItemType::Bird},
        {"_EC", ItemType::EventCurrency},
        {"_G001", ItemType::Delivery},
        {"_V001", ItemType::VIP},
        {"_SC7", ItemType::AdvertisingCurrency},
    };
    for (const auto& [id, type] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ItemIdResolver::GetItemTypeFromID(id), type);
    }
    for (const char* id : {"_Q001", "-", "_T001", "_U034", ""}) {
        SCOPED_TRACE(id);
        try {
            ItemIdResolver::GetItemTypeFromID(id);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string(id) + " is not a valid item identifier");
        }
        // The Try form must refuse the same ids as the throwing form, but answers with Invalid so
        // that callers need no catch.
        EXPECT_EQ(ItemIdResolver::TryGetItemTypeFromID(id), ItemType::Invalid);
    }
}

TEST(GameConstants, CurrenciesAreWholeIds) {
    // Here the whole id has to match, unlike the prefix rule above: "_SC1" is no currency, though
    // the resolver would accept such a beginning.
    for (const char* id : {"_SC", "_HC", "_BC", "_NC", "_EC"})
        EXPECT_TRUE(GameConstants::IsCurrency(id)) << id;
    for (const char* id : {"_XP", "_SC1", "_S", ""})
        EXPECT_FALSE(GameConstants::IsCurrency(id)) << id;
    // The overload for a tuple looks at the id alone, so a count of 0 is still a currency.
    EXPECT_TRUE(GameConstants::IsCurrency(QuantityTuple("_HC", 0)));
}

TEST(GameConstants, HurryPriceRoundsUpTwoPerMinuteAndCostsAtLeastOne) {
    // The price is the seconds divided by 30, rounded up, and at least 1: 31 seconds give 2, 61
    // give 3 and 3600 give 120, while zero and negative times still cost 1.
    const std::pair<std::int64_t, int> cases[] = {{-30, 1}, {0, 1},  {1, 1},  {30, 1},    {31, 2},
                                                  {60, 2},  {61, 3}, {90, 3}, {3600, 120}};
    for (const auto& [seconds, price] : cases) {
        EXPECT_EQ(GameConstants::GetHurryCostForSecondsRemaining(seconds), QuantityTuple("_HC", price))
            << seconds;
    }
}

TEST(GameConstants, LerpColorsRampsOverEvenlySpacedColours) {
    // Three colours lie at 0, 0.5 and 1. The value 0.25 is halfway between the first two, so each
    // channel of the result is 0.5; values outside 0 to 1 give the nearest end colour.
    const Engine::Colour colours[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {1, 0, 0, 1}};
    EXPECT_EQ(GameConstants::LerpColors(0.0f, colours), colours[0]);
    EXPECT_EQ(GameConstants::LerpColors(1.0f, colours), colours[2]);
    EXPECT_EQ(GameConstants::LerpColors(-3.0f, colours), colours[0]);
    EXPECT_EQ(GameConstants::LerpColors(7.0f, colours), colours[2]);
    const Engine::Colour mid = GameConstants::LerpColors(0.25f, colours);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
}
