/*
 * Builds a readable summary of the loaded content: the version first, then the size of each list.
 * The single miscData record has no size and so no line. Labels are typed by hand and do not
 * always equal the member name, as with "advertisingData" for advertisingCampaignData.
 */
#include "core/data/MasterData.h"

namespace Quillmere {

std::string MasterData::CheckData() const {
    std::string text = "JSON VERSION: " + std::to_string(jsonVersion);
    // The separator goes in front of each entry, so the text never ends in a comma. Version 7 with
    // two birds starts "JSON VERSION: 7", then a comma and a new line, then "birdData has 2
    // entries".
    auto line = [&text](const char* label, std::size_t count) {
        text += ",\n";
        text += label;
        text += " has " + std::to_string(count) + " entries";
    };
    line("birdData", birdData.size());
    line("furnitureData", furnitureData.size());
    line("craftingData", craftingData.size());
    line("seedData", seedData.size());
    line("itemDescData", itemDescData.size());
    line("deliveryData", deliveryData.size());
    line("advertisingData", advertisingCampaignData.size());
    line("itemPoolData", itemPoolData.size());
    line("randomItemPoolData", randomItemPoolData.size());
    line("treeSlotData", treeSlotData.size());
    line("levelData", levelData.size());
    line("tutorialData", tutorialData.size());
    line("dialogData", dialogData.size());
    line("VIPData", VIPData.size());
    line("QuipData", quipData.size());
    line("reviewData", reviewData.size());
    line("accessoryData", accessoryData.size());
    line("tutorialSoftGuidanceData", tutorialSoftGuidanceData.size());
    line("faqData", faqData.size());
    line("cashShopItemData", cashShopItemData.size());
    line("currencyData", currencyData.size());
    line("eventData", eventData.size());
    return text;
}

} // namespace Quillmere
