#pragma once
// The one read-only service for the game's definition records: loads the master data and the font
// table, applies the load-time fix-ups, and answers lookups by id, by kind and by relation.
// Lookups scan in list order and answer null (false, 0, an empty list) for a missing id; "single"
// lookups throw std::logic_error when two records share the id.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/AuxiliaryData.h"
#include "core/data/BaseDataItemProvider.h"
#include "core/data/IDataBlobSource.h"
#include "core/data/ITextAssetSource.h"
#include "core/data/ItemType.h"
#include "core/data/MasterData.h"
#include "engine/runtime/Routine.h"

namespace Quillmere {

using GameTreeDataProvider = BaseDataItemProvider<GameTreeData>;

class DataManager {
public:
    DataManager();

    // Set-up: the content-bundle catalogue (text assets) and the data-file service (blobs).
    void Initialise(ITextAssetSource* textAssetSource, IDataBlobSource* dataBlobSource);

    // Loading. The routine reads the master data, then asks for the "FontData" text asset, and ends in the
    // first frame in which the font table has been handled (at once when it is delivered at once).
    // Running it again reads everything again.
    Engine::Routine LoadDataBlobs();
    bool IsLoadingFontData() const { return _loadingFontData; }
    // The master data alone, synchronously. A blob that cannot be read or parsed falls back to the
    // built-in resource with a warning; false when neither gives a record (the data then stays empty).
    bool LoadMasterData();
    // Master data handed over as text or as a record; the fix-ups and MaxLevel follow as after a load.
    bool LoadMasterDataFromText(std::string_view text);
    void SetMasterData(Quillmere::MasterData data);
    // The built-in texts of a language ("Localisation"); nothing when they cannot be read.
    std::optional<LocalisationDataList> LoadLocalLocalizationData(std::string_view language);

    // Lookups by key.
    const BirdData* GetBirdDataByID(std::string_view id) const;
    const Quillmere::VIPData* GetVIPItemDataByID(std::string_view id) const;    // single
    const FurnitureData* GetFurnitureDataByID(std::string_view id) const;       // single
    const SeedData* GetSeedDataByID(std::string_view id) const;                 // single
    const CraftingItemData* GetCraftingItemDataByID(std::string_view id) const; // single
    const AdvertisingData* GetAdvertisingDataByID(std::string_view id) const;
    const DeliveryData* GetDeliveryDataByID(std::string_view id) const;
    const MarketShopData* GetCurrencyDataByID(std::string_view id) const;
    const ItemPoolData* GetItemPoolDataByID(std::string_view id) const;             // single
    const RandomItemPoolData* GetRandomItemPoolDataByID(std::string_view id) const; // single
    const TutorialData* GetTutorialDataByID(std::string_view id) const;
    const TutorialSoftGuidanceTargetData* GetTutorialSoftGuidanceTargetByID(std::string_view id) const;
    const DialogData* GetDialogDataByID(std::string_view id) const;
    const QuipData* GetQuipDataByID(std::string_view id) const;
    const ReviewData* GetReviewByID(std::string_view id) const;
    const AccessoryData* GetAccessoryDataByID(std::string_view id) const;
    const CashShopItemData* GetCashShopDataByID(std::string_view id) const;
    const CashShopItemData* GetCashShopDataBySKU(std::string_view sku) const;
    const LevelBracketData* GetLevelData(std::int32_t level) const;
    const MarketShopData*
    GetMarketShopDataForID(std::string_view id) const; // single over the marketable items
    std::optional<std::string> GetItemDescription(std::string_view itemId) const;

    // Whole lists: the live lists of the master data.
    const std::vector<BirdData>& GetAllBirds() const { return MasterData.birdData; }
    const std::vector<FurnitureData>& GetFurniture() const { return MasterData.furnitureData; }
    const std::vector<CraftingItemData>& GetCraftingItemData() const { return MasterData.craftingData; }
    const std::vector<SeedData>& GetSeedData() const { return MasterData.seedData; }
    const std::vector<DeliveryData>& GetDeliveryData() const { return MasterData.deliveryData; }
    const std::vector<AdvertisingData>& GetAdvertisingData() const {
        return MasterData.advertisingCampaignData;
    }
    const std::vector<TreeSlotData>& GetTreeSlotData() const { return MasterData.treeSlotData; }
    const std::vector<TutorialData>& GetTutorialData() const { return MasterData.tutorialData; }
    const std::vector<Quillmere::VIPData>& GetVIPData() const { return MasterData.VIPData; }
    const std::vector<QuipData>& GetQuips() const { return MasterData.quipData; }
    const std::vector<ReviewData>& GetReviews() const { return MasterData.reviewData; }
    const std::vector<AccessoryData>& GetAccessories() const { return MasterData.accessoryData; }
    const std::vector<TutorialSoftGuidanceTargetData>& GetTutorialSoftGuidanceTargetData() const {
        return MasterData.tutorialSoftGuidanceData;
    }
    const std::vector<FAQData>& GetFAQData() const { return MasterData.faqData; }
    const std::vector<CashShopItemData>& GetAllCashShopData() const { return MasterData.cashShopItemData; }
    const std::vector<MarketShopData>& GetCurrencyData() const { return MasterData.currencyData; }
    const std::vector<EventData>& GetEventData() const { return MasterData.eventData; }
    const MiscData& GetMiscData() const { return MasterData.miscData; }

    // Groupings (new lists of pointers into the master data).
    // Seeds, furniture, crafting items, campaigns, currencies, deliveries.
    std::vector<const MarketShopData*> GetMarketableItems() const;
    // Crafting items, furniture, seeds, campaigns, deliveries.
    std::vector<const MarketShopData*> GetTradeItems() const;
    std::vector<const MarketShopData*> GetShopItems() const; // campaigns, deliveries
    // Every furniture, then the crafting items with a recipe.
    std::vector<const MarketShopData*> GetItemsThatHaveRecipes() const;
    std::vector<const MarketShopData*> GetItemsThatHaveRecipesAndSeeds() const;
    // Ingredient, Furniture or Seed; any other type throws std::invalid_argument "Not a marketable item
    // type".
    std::vector<const MarketShopData*> GetItemsOfType(ItemType type) const;
    std::vector<const MarketShopData*> GetMarketableItemsOfType(ItemType type) const {
        return GetItemsOfType(type);
    }
    std::vector<const CraftingItemData*> GetNonFoodCraftingItems() const;

    // Questions about one id. An id with an unknown prefix throws the resolver's std::invalid_argument.
    ItemType GetItemTypeFromID(std::string_view id) const;
    std::int32_t GetItemTypeCount() const { return 17; }
    bool isFoodByID(std::string_view id) const;
    bool IsItemNest(std::string_view id) const;
    bool IsCraftableItem(std::string_view id) const;
    // The crafting or furniture record; other types throw std::invalid_argument "Not a marketable item type".
    const MarketShopData* GetRecipeItemByID(std::string_view id) const;
    // Invalid for kinds outside the inventory, and for a furniture id without a record.
    InventoryGroupingType GetInventoryGroupingTypeFromID(std::string_view id) const;
    std::optional<std::string> GetNameOfItem(std::string_view id) const;
    bool IsBirdIDVIPID(std::string_view id) const { return id.size() >= 2 && id[1] == 'V'; }
    std::vector<std::string> GetSpeciesAccessories(std::string_view speciesId) const;
    std::vector<const BirdData*> GetBirdsThatHaveHappinessItem(std::string_view itemId) const;
    std::vector<const SeedData*> GetSeedsThatProduceItem(std::string_view itemId) const;
    // One icon id per activity of the species (empty for an unknown species).
    std::vector<std::string> GetHappinessActivitiesForBirdID(std::string_view speciesId) const;
    std::vector<std::string> GetActivityIconsForBirdID(std::string_view speciesId) const;
    // The first campaign attracting the species, never the tutorial's "_A099".
    const AdvertisingData* GetLowestLevelAdvertisingDataForBirdID(std::string_view speciesId) const;
    float GetBirdAdvertisingUnlockLevel(std::string_view speciesId) const;
    // Three draws from the seed's "onConsumed" pool, weighted by count; empty for an empty pool.
    std::vector<QuantityTuple> GenerateOnConsumedItemsForSeedID(std::string_view seedId) const;

    // State.
    GameTreeDataProvider TreesDB;              // never filled
    BaseDataItemProvider<FontData> FontDataDB; // from the "FontData" text asset
    std::int32_t MaxLevel = 0;                 // "levelData" rows minus one
    Quillmere::MasterData MasterData;
    const std::map<std::string, std::string, std::less<>> FURNITURE_ICONS;

private:
    void ProcessMasterData();
    void OnFontDataLoaded(const std::optional<std::string>& text);

    IDataBlobSource* _uDataManager = nullptr;
    ITextAssetSource* _assetManager = nullptr;
    bool _loadingFontData = false;
};

} // namespace Quillmere
