#pragma once
// The store's price text of a product for the cash shop's grids; none, with the warning
// "Sku (<sku>) not found on AppStore", when the store cannot price it (no such product, or the store is
// not ready).

#include <exception>
#include <optional>
#include <string>

#include "economy/shop/ShopManager.h"
#include "engine/base/Log.h"

namespace Quillmere {

inline std::optional<std::string> StorePrice(const ShopManager& shopManager, const std::string& sku) {
    try {
        return shopManager.GetLocalisedPriceStringForSKU(sku);
    } catch (const std::exception&) {
        Engine::Log::Warning("Sku (" + sku + ") not found on AppStore");
        return std::nullopt;
    }
}

} // namespace Quillmere
