/*
 * Gathers the literals that game code compares, displays or tunes by, and declares a few static
 * helpers that work on them, so no GameConstants object is needed. Ids are plain text: the
 * currency ids feed IsCurrency and the hurry price, and the file names feed the path helpers. The
 * scalar constants are fixed at compile time, while the vectors and the map are built during
 * start-up initialisation. Item kinds are described by several separate tables that share ItemType
 * as their link, and not every table covers every kind.
 */
#pragma once
// Game-wide fixed values: device file names, service constants, switches, tuning numbers, the ids of a
// new game, menu colours and the item-kind vocabulary. Tables are built once and never changed.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/ItemType.h"
#include "core/data/QuantityTuple.h"
#include "engine/base/Colour.h"

namespace Quillmere {

// A colour held as eight-bit channels.
struct Colour32 {
    // Left at its defaults this is opaque black, so a colour written with three channels is fully
    // visible.
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    // Maps 0..255 onto 0..1; for example a channel of 51 becomes 0.2. Dividing by a float avoids
    // integer division, which would turn every value below 255 into 0.
    Engine::Colour ToColour() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Alpha takes part in the comparison, so the same red, green and blue with different opacity
    // are not equal.
    bool operator==(const Colour32&) const = default;
};

class GameConstants {
public:
    // Files in the persistent data folder.
    static constexpr const char* SAVE_FILE_NAME = "WorldInstance.json";
    // These are bare names that the path helpers join to the persistent folder. Renaming one means
    // data already stored on a device under the old name is no longer found.
    static constexpr const char* LOCAL_SAVE_FILE_NAME = "LocalSave.json";
    static constexpr const char* SETTINGS_SAVE_NAME = "SettingsInstance.json";
    // A folder name, unlike the three above; GetModelCaptureSavePath creates it on demand.
    static constexpr const char* MODEL_CAPTURE_FOLDER = "imageCaptures";

    // Platform service. The base address is a deployment setting; this is its default.
    static constexpr const char* PRODUCTION_SERVER_URL = "https://127.0.0.1:8443";
    // Shares the text of the constant above, so changing that default changes both.
    static constexpr const char* SERVER_URL = PRODUCTION_SERVER_URL;
    static constexpr const char* API_NAME = "roostel";
    static constexpr bool LOCAL_MODE = false;

    // Feature switches.
    static constexpr bool FYBER_ENABLED = true;
    // These switches are compile-time constants: a new value takes effect only in source files
    // rebuilt with this header, and none of them can be toggled while the game runs.
    static constexpr bool SHOULD_TEST_FYBER = false;
    static constexpr bool ENABLE_HELPSHIFT = false;
    static constexpr bool DEBUG_OPTIONS = true;
    static constexpr bool SHOW_CUSTOMISATION_RADIAL_BUTTONS = false;
    static constexpr bool ENABLE_SHIFT_KEY_CAMERA_MOVEMENT = false;
    static constexpr bool SHOW_RESERVATION_CD = false;
    static constexpr bool COOLDOWN_AFTER_DELIVERY = true;
    static constexpr bool CAN_CRAFT_WITH_WORLD_FURNITURE = false;
    static constexpr bool UNLOCK_WITH_CURRENCY = false;
    static constexpr bool BUY_ADVERTISING_WITH_BUILD_CURRENCY = true;
    static constexpr bool SHOW_RADIAL_LABELS = true;
    static constexpr bool ENABLE_BLUR = false;
    static constexpr bool USE_RADIAL_TIMERS = true;
    // Plain switches that start true; nothing changes them.
    static inline bool USE_DROP_DOWN_OPTIONS = true;
    static inline bool ENABLE_CLEANING_MINIGAME = true;

    // Tuning numbers; times in seconds.
    static constexpr std::int64_t FYBER_VIDEO_COOLDOWN = 7200;
    // Fifteen minutes.
    static constexpr std::int32_t RESERVATION_COOLDOWN = 900;
    static constexpr std::int32_t NUM_STARS_TILL_REWARD = 50;
    static constexpr std::int32_t MAX_STAR_RATING = 5;
    static constexpr std::int32_t NUM_BIRDS_CONTRIBUTE_TO_RATING = 20;
    // Counted in "_HC" units and read by GetHurryCostForSecondsRemaining. At 2 per minute, each
    // started 30 seconds costs one unit. The formula in the comment on that method spells out the
    // 2, so change both together.
    static constexpr float HURRY_COST_PER_MINUTE = 2.0f;
    static constexpr float GETITEMS_MULTI = 2.0f;
    static constexpr std::int32_t MAX_NUM_TASKS = 3;
    static constexpr std::int32_t MAX_CONCURRENT_TUTORIALS = 1;
    static constexpr std::int32_t DELAY_BEFORE_CHEST_CAN_BE_CLOSED = 3;
    static constexpr std::int32_t DEBUG_ASYNC_FRAME_DELAY = 0;
    static constexpr float SHOW_TEXT_TIME = 4.0f;
    static constexpr float FADE_MARKER_IDLE_TIME = 5.0f;
    static constexpr float HIDE_MENU_IDLE_TIME = 10.0f;
    static constexpr std::int32_t RADIAL_MENU_MAX = 5;
    static constexpr float VIP_CHANCE = 0.2f;
    static constexpr float VIP_LEVEL_REQUIREMENT = 1.0f;
    static constexpr float VIP_REWARD_BONUS = 2.0f;
    // Slightly above 1, so a level value of exactly 1 does not reach it, although it does reach
    // the VIP requirement of 1.0. Keep the comparison in floating point, because truncating to an
    // integer would make the two requirements equal.
    static constexpr float MINIGAME_LEVEL_REQUIREMENT = 1.01f;
    // Two minutes.
    static constexpr std::int64_t COOLDOWN_BETWEEN_MINIGAMES = 120;
    static constexpr std::int32_t MINIGAME_START_WINDOW = 15;
    // Width times height gives 36 cells, and the maximum of 32 steps below stays under that total.
    // Look at the step limits again when resizing the grid, and keep the minimum no greater than
    // the maximum.
    static constexpr std::int32_t CLEANING_MINIGAME_GRID_WIDTH = 6;
    static constexpr std::int32_t CLEANING_MINIGAME_GRID_HEIGHT = 6;
    static constexpr std::int32_t CLEANING_MINIGAME_MAX_STEPS = 32;
    static constexpr std::int32_t CLEANING_MINIGAME_MIN_STEPS = 12;

    // Fixed ids.
    static constexpr const char* EMPTY_STRING = "-";
    // Not in the form of an item id: it matches no prefix in ITEM_TYPE_IDENTIFIERS. The bird's
    // record id is the separate constant below.
    static constexpr const char* TUT_BIRD = "TUTORIAL_BIRD";
    static constexpr const char* TUT_BIRD_ID = "_B001";
    // The campaign that DataManager's lowest-level advertising lookup is documented to leave out.
    static constexpr const char* TUT_AD_ID = "_A099";
    // Has the same value as TUT_BIRD_ID and the bird of a new game, but is held separately, so
    // changing one does not change the others.
    static constexpr const char* BIRD_TO_SPAWN_ON_BANKRUPT = "_B001";
    static constexpr const char* AD_TO_CHECK_COST_FOR_BANKRUPTCY = "_A001";
    // The "_U" prefix has no entry in ITEM_TYPE_IDENTIFIERS, so do not pass this id to code that
    // resolves item kinds through that table.
    static constexpr const char* TUTORIAL_COMPLETE_PANEL_SHOW_REQUIREMENT = "_U035";
    // These three are text labels, not ItemType values; the prefix table below has no kinds of
    // these names.
    static constexpr const char* ITEMTYPE_TRUNK = "Trunk";
    static constexpr const char* ITEMTYPE_CANOPY = "Canopy";
    static constexpr const char* ITEMTYPE_FOOD = "Food";

    // Currency ids ("_XP" is an item type, not a currency).
    static constexpr const char* ADVERTISING_CURRENCY = "_SC";
    // Begins with the bird prefix "_B", just as "_SC" begins with the seed prefix "_S". Compare
    // currency ids as whole strings, as IsCurrency does.
    static constexpr const char* DELIVERY_CURRENCY = "_BC";
    static constexpr const char* HURRY_CURRENCY = "_HC";
    static constexpr const char* UNLOCK_CURRENCY = "_NC";
    static constexpr const char* EVENT_CURRENCY = "_EC";
    static constexpr const char* XP = "_XP";

    // A new game.
    static inline const std::vector<QuantityTuple> STARTINGITEMS{{"_S001", 1}, {"_BC", 200}, {"_HC", 10}};
    static inline const std::vector<std::string> STARTING_ACCESSORIES{"_X015", "_X016", "_X017"};
    static inline const std::vector<std::string> BIRDS_TO_SPAWN_AT_GAME_START{"_B001"};
    // Both entries are granted amounts keyed by whole currency ids, so IsCurrency accepts each of
    // them.
    static inline const std::vector<QuantityTuple> FYBER_REWARD{{"_HC", 5}, {"_BC", 15}};

    // Item kinds: prefix table in its insertion order, colours, headings, inline currency icons.
    static inline const std::vector<std::pair<std::string, ItemType>> ITEM_TYPE_IDENTIFIERS{
        {"_G", ItemType::Delivery},
        {"_B", ItemType::Bird},
        {"_F", ItemType::Furniture},
        {"_C", ItemType::Ingredient},
        {"_S", ItemType::Seed},
        {"_A", ItemType::Advertising},
        {"_P", ItemType::ItemPool},
        {"_R", ItemType::RandomItemPool},
        {"_M", ItemType::MiniGame},
        {"_V", ItemType::VIP},
        {"_SC", ItemType::AdvertisingCurrency},
        {"_BC", ItemType::DeliveryCurrency},
        {"_HC", ItemType::HurryCurrency},
        {"_NC", ItemType::UnlockCurrency},
        {"_XP", ItemType::XP},
        {"_X", ItemType::Accessory},
        {"_EC", ItemType::EventCurrency},
    };
    // Covers eleven of the seventeen kinds in the prefix table. ItemPool, RandomItemPool,
    // MiniGame, VIP, Accessory and EventCurrency have no colour here, so a search must cope with
    // finding nothing. As a vector of pairs it keeps its written order and does not reject a
    // duplicate kind.
    static inline const std::vector<std::pair<ItemType, std::string>> ITEM_COLOUR_DIRECTORY{
        {ItemType::Delivery, "#DAFADE"},
        {ItemType::Ingredient, "#DAFADE"},
        {ItemType::Furniture, "#D6D9FC"},
        {ItemType::Seed, "#BFB48F"},
        {ItemType::AdvertisingCurrency, "#FFDEAD"},
        {ItemType::DeliveryCurrency, "#FFDEAD"},
        {ItemType::Bird, "#C9E5E1"},
        {ItemType::Advertising, "#DAFADE"},
        {ItemType::XP, "#DAFADE"},
        {ItemType::HurryCurrency, "#DAFADE"},
        {ItemType::UnlockCurrency, "#DAFADE"},
    };
    // Only five kinds have a heading, and the wording can differ from the enumerator: Ingredient
    // reads "Consumable" and Delivery reads "Packages".
    static inline const std::vector<std::pair<ItemType, std::string>> ITEM_HEADINGS{
        {ItemType::Seed, "Seeds"},
        {ItemType::Furniture, "Furniture"},
        {ItemType::Ingredient, "Consumable"},
        {ItemType::Advertising, "Advertising"},
        {ItemType::Delivery, "Packages"},
    };
    // The transparent comparator lets find take a string_view without building a string. "_NC" and
    // "_HC" share one icon, as do "_BC" and "_SC", so an icon cannot be mapped back to a single
    // currency. "_EC" has no entry, and "LOCKED" and "UNKNOWN" are extra keys rather than currency
    // ids.
    static inline const std::map<std::string, std::string, std::less<>> CURRENCYID_TO_EMOJIINDEX{
        {"LOCKED", "<sprite index=0>"}, {"UNKNOWN", "<sprite index=5>"}, {"_NC", "<sprite index=1>"},
        {"_HC", "<sprite index=1>"},    {"_BC", "<sprite index=3>"},     {"_SC", "<sprite index=3>"},
    };

    // Menu colours.
    static constexpr Colour32 RADIAL_MENU_ICON_COLOR{61, 84, 92, 255};
    static constexpr Colour32 RADIAL_MENU_BUTTON_COLOR{233, 230, 178, 255};
    static constexpr Colour32 RADIAL_MENU_ICON_SELECTED{185, 196, 118, 255};
    static constexpr Colour32 GENERIC_BUTTON_COLOR{66, 96, 103, 255};
    // Equal to GENERIC_BUTTON_COLOR today but a separate constant, so restyling one leaves the
    // other as it is.
    static constexpr Colour32 UNSELECTED_BUTTON_COLOR{66, 96, 103, 255};
    static constexpr Colour32 UNSELECTED_ICON_COLOR{236, 234, 180, 255};
    static constexpr Colour32 SELECTED_BUTTON_COLOR{243, 207, 96, 255};
    static constexpr Colour32 SELECTED_ICON_COLOR{214, 109, 53, 255};
    static constexpr Colour32 GreyFaded{85, 85, 85, 255};
    static constexpr Colour32 LightGrey{211, 211, 211, 255};
    static constexpr Colour32 MainTextColor{65, 97, 105, 255};
    static constexpr Colour32 CLEAR_WHITE{1, 1, 1, 0}; // the loading overlay fades towards it
    // Channels here are already on the 0..1 scale, unlike the Colour32 values above, so no
    // ToColour call is needed; 0.6 corresponds to 153 of 255.
    static constexpr Engine::Colour Okay{0.482353f, 0.6f, 0.09411766f, 1.0f};
    static constexpr Engine::Colour Cancel{0.7411765f, 0.3607843f, 0.2352941f, 1.0f};
    // The size is written out by hand. Adding a nineteenth entry without raising it fails to
    // compile, while removing an entry without lowering it leaves a null pointer at the end. The
    // entries are hex text and need parsing before use as a colour.
    static constexpr std::array<const char*, 18> COLOUR_PALETTE{
        "#D97E50", "#AFBA34", "#297A72", "#BDB164", "#A89856", "#BE5C3B", "#EBC573", "#BD5C3C", "#7B9917",
        "#C4CF95", "#8F6347", "#FFC685", "#4C7849", "#82B0A4", "#E6E477", "#EBE9B5", "#F5EECB", "#F2B150"};

    // Currencies: exactly "_SC", "_HC", "_BC", "_NC" and "_EC" (whole ids, not prefixes).
    static bool IsCurrency(std::string_view id);
    // Looks only at the id; the amount plays no part, so a tuple with a zero quantity still counts
    // as a currency.
    static bool IsCurrency(const QuantityTuple& tuple) { return IsCurrency(tuple.id); }

    // ("_HC", max(ceil(seconds / 60 * 2), 1)) in single precision.
    static QuantityTuple GetHurryCostForSecondsRemaining(std::int64_t seconds);

    // Paths in the persistent data folder.
    static std::filesystem::path GetSavePath();
    static std::filesystem::path GetLocalSavePath();
    static std::filesystem::path GetSettingsSavePath();
    // The capture folder (created when missing) joined with the file name.
    static std::filesystem::path GetModelCaptureSavePath(std::string_view fileName);

    // A ramp over colours spaced evenly on 0..1 (t clamped); at least two colours.
    static Engine::Colour LerpColors(float t, std::span<const Engine::Colour> colours);
};

} // namespace Quillmere
