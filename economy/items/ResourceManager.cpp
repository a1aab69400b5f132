/*
 * Answers questions about an item from its id alone, keeping no state: the kind comes from the
 * shared id resolver, and the currency and colour answers build on that kind.
 */
#include "economy/items/ResourceManager.h"

#include <charconv>
#include <stdexcept>

#include "core/data/GameConstants.h"
#include "core/data/ItemIdResolver.h"

namespace Quillmere {

ItemType ResourceManager::GetItemTypeFromID(std::string_view id) {
    return ItemIdResolver::GetItemTypeFromID(id);
}

bool ResourceManager::IsItemCurrency(std::string_view id) {
    // Goes by kind, so an unknown prefix throws here, whereas PlayerManager::IsCurrency compares
    // whole ids and answers false.
    switch (GetItemTypeFromID(id)) {
    case ItemType::AdvertisingCurrency:
    case ItemType::DeliveryCurrency:
    case ItemType::HurryCurrency:
    case ItemType::UnlockCurrency:
        return true;
    default:
        return false;
    }
}

Engine::Colour ResourceManager::GetColorForItemType(ItemType itemType) {
    for (const auto& [type, html] : GameConstants::ITEM_COLOUR_DIRECTORY) {
        if (type != itemType) continue;
        // Only "#RRGGBB" is a colour here; the engine's parser would also take names and short forms.
        if (html.size() != 7 || html[0] != '#') break;
        return Engine::Colour::TryParseHtmlString(html).value_or(Engine::Colour::Clear());
    }
    return Engine::Colour::Clear();
}

Engine::Colour ResourceManager::GetColourForItemID(std::string_view id) {
    return GetColorForItemType(GetItemTypeFromID(id));
}

std::string ResourceManager::GetCodeFromID(std::string_view id) {
    std::string code;
    for (char c : id) {
        if (c >= '0' && c <= '9') code += c;
    }
    return code;
}

std::int32_t ResourceManager::GetNumberFromID(std::string_view id) {
    const std::string code = GetCodeFromID(id);
    std::int32_t number = 0;
    // The code holds digits only, so the number is never negative and leading zeros vanish:
    // "_B004" gives 4. Too large a value comes back as an error, not as a wrapped number.
    auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
    if (code.empty() || error != std::errc{} || end != code.data() + code.size())
        throw std::invalid_argument(std::string(id) + " has no numeric code");
    return number;
}

} // namespace Quillmere
