/*
 * Fixes the numbers behind the categories used by content records and by DataManager. The stored
 * integer is what ties data to code, so an existing entry keeps its number and a new one takes a
 * number not yet used. All enums but GuidanceTargetType spell their values out.
 */
#pragma once
// Enumerations of the content records, with the integer values stored in the data and the saves.

#include <cstdint>

namespace Quillmere {

enum class PersonalityType : std::int32_t {
    Normal = 0,
    Fancy = 1,
    Quirky = 2,
    Cute = 3,
    Grumpy = 4,
    Neurotic = 5,
    Cynical = 6,
    Mango = 7,
    Pepper = 8,
};

// BirdData lists these as the steps of a stay. DataManager's two icon methods switch over all six
// with no default, so a new step yields no icon until both have a case for it.
enum class BirdActivity : std::int32_t {
    CheckIn = 0,
    Sleep = 1,
    Wake = 2,
    Feed = 3,
    Amenity = 4,
    CheckOut = 5
};

enum class TreeSlotType : std::int32_t { Plant = 0, Furniture = 1, Amenity = 2, Reception = 3, Kitchen = 4 };

enum class AccessoryType : std::int32_t { HeadWear = 0, FaceWear = 1, Other = 2 };

// Check-in is split in two here, so the numbers do not line up with BirdActivity: Sleep is 2 here
// and 1 there.
enum class QuippableActivity : std::int32_t {
    CheckInPreferredNest = 0,
    CheckInWrongNest = 1,
    Sleep = 2,
    Wake = 3,
    Feed = 4,
    Starve = 5,
    Idle = 6,
    VisitReception = 7,
    ViewFAQ = 8,
    ViewReviews = 9,
    ViewGallery = 10,
};

enum class FAQType : std::int32_t {
    Crafting = 0,
    Advertising = 1,
    Reviews = 2,
    Hurrying = 3,
    Feeding = 4,
    Minigames = 5,
    AR = 6,
};

enum class PackType : std::int32_t {
    SmallBundle = 1,
    LargeBundle = 2,
    MediumItem = 3,
    HardCurrencyPacks = 4,
    SoftCurrencyPacks = 5,
};

// Volume groups of the audio.
enum class AudioGlobalClipTypes : std::int32_t { Music = 0, SFX = 1, Birds = 2, Ambience = 3 };

enum class InventoryGroupingType : std::int32_t {
    // Returned by DataManager for an id that fits no group and for furniture it has no record of.
    // Being negative, it must not be used as an index.
    Invalid = -1,
    Crafting = 0,
    Food = 1,
    Seed = 2,
    Amenity = 3,
    Nest = 4,
    Currency = 5,
    Accessory = 6,
};

// Values follow position, from 0 for RadialMenuPlant to 49 for FAQExpandedPanelCloseButton.
// Inserting or reordering shifts the later numbers, so new targets belong at the end.
enum class GuidanceTargetType : std::int32_t {
    RadialMenuPlant,
    RadialMenuBird,
    RadialMenuBirds,
    RadialMenuFurniture,
    RadialMenuBirdHarvest,
    RadialMenuUnlock,
    RadialMenuCamera,
    UnoccupiedPlantSlot,
    UnoccupiedFurnitureSlot,
    UnoccupiedNest,
    LockedSlot,
    BirdPlacement,
    Entity,
    EntityNotOnCooldown,
    PlantThatGeneratesItem,
    DeliveryBuyButton,
    CraftButton,
    AdvertisementPurchaseButton,
    CameraShutter,
    DeliveryHUDButton,
    CraftingHUDButton,
    AdvertisementHUDButton,
    ReservationMenuBird,
    DeliveryStub,
    CraftingStub,
    AdvertisementsButton,
    AdvertisementStub,
    CraftingMenuAmenityTab,
    BirdWantingAmenity,
    RadialMenuAmenityVisit,
    NestWithNoCharges,
    RadialMenuNests,
    UnoccupiedAmenitySlot,
    RadialMenuBirdHurry,
    NonAmenityBirdThatCanBeHurried,
    CraftingMenuFurnitureTab,
    GuestBookCloseButton,
    RadialMenuCleanNest,
    CleaningConfirmButton,
    NewSpeciesButton,
    RadialCloseButton,
    SettingsButton,
    ARModeToggle,
    SavePhotoButton,
    BirdRegionSpeciesButton,
    BirdInfoCloseButton,
    Reception,
    RadialMenuFAQButton,
    TasksHUDButton,
    FAQExpandedPanelCloseButton,
};
// Kept by hand as the last value plus one, 49 + 1; it must grow with each target added.
inline constexpr std::int32_t GuidanceTargetTypeCount = 50;

} // namespace Quillmere
