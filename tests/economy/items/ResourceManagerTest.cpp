// Item ids read by their prefix, the four spendable currencies, the kind colours and numeric codes.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "economy/items/ResourceManager.h"

namespace {

using Quillmere::ItemType;
using Quillmere::ResourceManager;

// The longer prefix has to win over the shorter: "_BC" is a currency although "_B" is a bird, and
// "_SCX" is read by "_SC" with the rest ignored. "_B" alone checks that an id shorter than three
// characters is still read.
TEST(ResourceManager, ReadsTheKindFromAtMostThreeCharacters) {
    const std::pair<const char*, ItemType> cases[] = {{"_BC", ItemType::DeliveryCurrency},
                                                      {"_B", ItemType::Bird},
                                                      {"_B004", ItemType::Bird},
                                                      {"_EC", ItemType::EventCurrency},
                                                      {"_G001", ItemType::Delivery},
                                                      {"_V001", ItemType::VIP},
                                                      {"_XP", ItemType::XP},
                                                      {"_X015", ItemType::Accessory},
                                                      {"_SCX", ItemType::AdvertisingCurrency}};
    // The id is streamed into the message, since every row fails on the same line.
    for (const auto& [id, type] : cases)
        EXPECT_EQ(ResourceManager::GetItemTypeFromID(id), type) << id;
    for (const char* id : {"-", "_T001", "_U034", ""})
        EXPECT_THROW(ResourceManager::GetItemTypeFromID(id), std::invalid_argument) << id;
    // EXPECT_THROW cannot look at the message, hence the second call. The block would pass if
    // nothing were thrown, but the loop above already covers that for this id.
    try {
        ResourceManager::GetItemTypeFromID("_T001");
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "_T001 is not a valid item identifier");
    }
    // Having a currency kind is not enough: "_EC" reads as EventCurrency and still does not count
    // here.
    EXPECT_TRUE(ResourceManager::IsItemCurrency("_HC"));
    EXPECT_FALSE(ResourceManager::IsItemCurrency("_EC"));
    EXPECT_FALSE(ResourceManager::IsItemCurrency("_XP"));
}

// A kind with no colour, even Invalid, answers Clear and does not throw.
TEST(ResourceManager, KindsWithoutAColourAreTransparentBlack) {
    EXPECT_EQ(ResourceManager::GetColorForItemType(ItemType::Furniture),
              *Engine::Colour::TryParseHtmlString("#D6D9FC"));
    EXPECT_EQ(ResourceManager::GetColourForItemID("_S001"), *Engine::Colour::TryParseHtmlString("#BFB48F"));
    for (ItemType type :
         {ItemType::Accessory, ItemType::ItemPool, ItemType::EventCurrency, ItemType::Invalid})
        EXPECT_EQ(ResourceManager::GetColorForItemType(type), Engine::Colour::Clear());
}

// Digits are gathered wherever they stand, so "_F0a1b2" gives "012". The text keeps leading zeros
// and the number drops them: "010" is read as decimal 10, not octal 8.
TEST(ResourceManager, TheCodeIsEveryDigitInOrder) {
    EXPECT_EQ(ResourceManager::GetCodeFromID("_B004"), "004");
    EXPECT_EQ(ResourceManager::GetCodeFromID("_XP"), "");
    EXPECT_EQ(ResourceManager::GetCodeFromID("_F0a1b2"), "012");
    EXPECT_EQ(ResourceManager::GetNumberFromID("_F010"), 10);
    EXPECT_EQ(ResourceManager::GetNumberFromID("_A099"), 99);
    EXPECT_THROW(ResourceManager::GetNumberFromID("_XP"), std::invalid_argument);
    // Too large for an int, this must fail with the same exception as an id without digits, not
    // with the std::out_of_range that std::stoi would throw.
    EXPECT_THROW(ResourceManager::GetNumberFromID("_F99999999999"), std::invalid_argument);
}

} // namespace
