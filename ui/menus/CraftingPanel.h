#pragma once
// The earlier crafting card: a recipe item's name, description and picture, and for each component its
// picture and "held / needed" count, red while short. The button crafts when the components are held,
// the item flying from it, and fills the card again. Its factory is bound by nothing.

#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Handle.h"
#include "ui/menus/ItemShopSubPanel.h"

namespace Quillmere {

class CraftingManager;
struct MarketShopData;

class CraftingPanel : public ItemShopSubPanel {
public:
    static constexpr const char* QuantityImageName = "QuantityImage"; // a component picture

    // From the template "UI/CraftingPanel".
    class Factory : public Engine::PlaceholderFactory<CraftingPanel> {};

    // Injected: the card's collaborators, then the crafting manager.
    void Initialise(DataManager& dataManager, PlayerManager& playerManager,
                    Managers::DeliveryManager& deliveryManager,
                    Managers::AdvertisingManager& advertisingManager, AssetManager& assetManager,
                    CurrencyUI& currencyUI, EffectsManager& effectsManager, MainMenu& mainMenu,
                    LocalisationManager& localisationManager, CraftingManager& craftingManager);

    void SetCraftingData(const MarketShopData& recipeItem);
    // The button's action: crafts when affordable, then fills the card again.
    void Craft();

    const std::string& RecipeItemID() const { return _recipeItemID; }
    // The count texts under the item panel, in order.
    const std::vector<Engine::Handle<Engine::Text>>& ComponentTexts() const { return _texts; }

protected:
    void FindParts() override;

private:
    CraftingManager* _craftingManager = nullptr;
    std::string _recipeItemID;
    std::vector<Engine::Handle<Engine::Image>> _quantityImages;
    std::vector<Engine::Handle<Engine::Text>> _texts;
    bool _partsFound = false;
};

} // namespace Quillmere
