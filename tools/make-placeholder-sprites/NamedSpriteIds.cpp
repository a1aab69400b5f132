#include "tools/make-placeholder-sprites/NamedSpriteIds.h"

#include <cstdio>
#include <regex>
#include <string>

#include "core/content/AssetManager.h"
#include "core/data/DataManager.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

namespace {

using Engine::Json::Value;

// Interface sprites the code asks for by literal id (every "_I_" id of the code; the content lint
// fails on one missing here). Ids the code builds are added by AddCodeIds.
const char* const kCodeIds[] = {
    "_XP", "Icon_Parrots", "Icon_Kingfishers", "Icon_SmallBirds",
    // attention markers
    "_I_attention_nest", "_I_attention_seeds", "_I_attention_eat", "_I_attention_sleep", "_I_attention_wake",
    "_I_attention_checkin", "_I_attention_bathbird", "_I_attention_bath", "_I_attention_checkout",
    "_I_cleaning", "_I_attention_harvest", "_I_attention_pile",
    // radial menus
    "_I_radial_album", "_I_radial_birds", "_I_radial_camera", "_I_radial_close", "_I_radial_hurry",
    "_I_radial_info", "_I_radial_lock", "_I_radial_question", "_I_radial_questionmark",
    "_I_radial_removebath", "_I_radial_removenest", "_I_radial_reviews", "_I_radial_zoomin",
    "_I_radial_zoomout", "_I_PlayVideo", "_I_MangoIcon", "_I_PepperIcon",
    // slots, panels and frames
    "_I_slot_plantIcon", "_I_slot_amenityIcon", "_I_slot_nestIcon", "_I_orangepanel", "_I_bluepanel",
    "_I_greenpanel", "_I_greypanel", "_I_photo_corner", "_I_itemBacking-yellow", "_I_itemBacking-green",
    // the star bursts of the level-up, bird region and VIP panels
    "Star_Detail_Stage3",
    // the review popup's mood bubbles
    "LoveHeart", "Smile",
    // the patterns of the guestbook's cards
    "TiledBacking_Bird", "TiledBacking_QuestionMark",
    // the stars of the rating in the top strip
    "_I_star",
    // the hosts' chat portraits
    "grandma-2-icon", "MrsPepperIcon",
    // the delivery chest
    "_I_chest_closed", "_I_chest_open",
    // the next-level preview's kinds of unlock
    "NewAmenity", "NewMarketing", "NewDelivery",
    // a locked campaign card's price panel
    "greyPanel",
    // the nest counter's cleanliness icon
    "CleanlinessIcon",
    // the tutorial's guidance arrow, also the AR selection guidance's edge arrow, and its targeter ring
    "_I_tutorial_arrow", "_I_guidance_ring"};

// The task icons are "_I_icon_" followed by the task template's id, "task01" to "task16".
constexpr int kTaskTemplates = 16;

// The cleaning board's pictures: dirt kinds with their numbered variants, and the clean-line pieces.
const char* const kCleaningLinePieces[] = {
    "clean_single",         "clean_end_left",           "clean_end_right",        "clean_end_top",
    "clean_end_bottom",     "clean_horizontal",         "clean_vertical",         "clean_corner_topRight",
    "clean_corner_topLeft", "clean_corner_bottomRight", "clean_corner_bottomLeft"};
constexpr int kDirtLeaves = 3;
constexpr int kDirtMud = 8;

// Master-data fields that hold a sprite id of any shape (pictures and icons have no "_" prefix rule).
bool IsSpriteField(const std::string& key) {
    return key == "ImagePath" || key == "ImagePaths" || key == "IconPath";
}

// Item ids ("_B001", "_BC", "_XP") and interface ids ("_I_radial_info", "_I_itemBacking-green").
bool LooksLikeSpriteId(const std::string& text) {
    static const std::regex kId("_[A-Z]{1,2}[0-9]{0,3}|_I_[A-Za-z0-9_-]+");
    return std::regex_match(text, kId);
}

void CollectMasterData(NamedSpriteIds& ids, const Value& value, const std::string& where, bool spriteField) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items())
            CollectMasterData(ids, child, where + "/" + key, spriteField || IsSpriteField(key));
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            CollectMasterData(ids, value[i], where + "/" + std::to_string(i), spriteField);
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (spriteField || LooksLikeSpriteId(text)) ids.Add(text, where);
    }
}

bool IsSpriteComponent(const Value& component) {
    const Value* type = component.is_object() && component.contains("type") ? &component["type"] : nullptr;
    return type && type->is_string() && (*type == "Image" || *type == "SpriteRenderer");
}

void CollectObject(NamedSpriteIds& ids, const Value& object, const std::string& where,
                   const std::string& parent) {
    if (!object.is_object()) return;
    std::string path = parent;
    if (object.contains("name") && object["name"].is_string())
        path += (path.empty() ? "" : "/") + object["name"].get<std::string>();
    if (object.contains("components") && object["components"].is_array()) {
        for (const auto& component : object["components"]) {
            if (!IsSpriteComponent(component) || !component.contains("properties") ||
                !component["properties"].is_object())
                continue;
            for (const auto& [name, value] : component["properties"].items()) {
                const bool sprite = name.size() >= 6 && name.compare(name.size() - 6, 6, "Sprite") == 0;
                if (sprite && value.is_string())
                    ids.Add(value.get<std::string>(), where + " " + path + " (" +
                                                          component["type"].get<std::string>() + "." + name +
                                                          ")");
            }
        }
    }
    for (const char* list : {"children", "objects"}) {
        if (object.contains(list) && object[list].is_array()) {
            for (const auto& child : object[list])
                CollectObject(ids, child, where, path);
        }
    }
}

} // namespace

void NamedSpriteIds::Add(std::string_view id, const std::string& where) {
    auto bundle = AssetManager::SpriteBundleForID(id);
    if (bundle) _ids.try_emplace(std::string(id), Named{*bundle, where});
}

bool NamedSpriteIds::AddMasterData(std::string_view text, const std::string& where) {
    DataManager data;
    if (!data.LoadMasterDataFromText(text)) return false;
    CollectMasterData(*this, Value::parse(text), where + " ", false);
    for (const auto& [furniture, icon] : data.FURNITURE_ICONS)
        Add(icon, where + ": the amenity icon of " + furniture);
    for (const auto& bird : data.GetAllBirds()) {
        for (const auto& icon : data.GetActivityIconsForBirdID(bird.id))
            Add(icon, where + ": the activity icons of " + bird.id);
        Add(AssetManager::BirdIconIDForBirdID(bird.id), where + ": the family icon of " + bird.id);
    }
    // The silhouettes shown for undiscovered guests and locked accessories.
    auto outline = [&](const std::string& id) { Add(id + "_outline", where + ": the silhouette of " + id); };
    for (const auto& bird : data.GetAllBirds())
        outline(bird.id);
    for (const auto& vip : data.GetVIPData())
        outline(vip.id);
    for (const auto& accessory : data.GetAccessories())
        outline(accessory.id);
    return true;
}

bool NamedSpriteIds::AddObjectTree(std::string_view text, const std::string& where) {
    const Value tree = Value::parse(text, nullptr, false);
    if (!tree.is_object()) return false;
    CollectObject(*this, tree, where, "");
    return true;
}

std::vector<std::string> NamedSpriteIds::FruitSpriteIds() {
    std::vector<std::string> ids = {"splat1", "splat2"};
    for (const char* fruit : {"apple", "banana", "cabbage", "orange", "peach", "pear", "pineapple",
                              "pomegranate", "pumpkin", "raspberry", "strawberry", "tomato"}) {
        for (const char* part : {"", "_cut_left", "_cut_right"})
            ids.push_back(std::string(fruit) + part);
    }
    return ids;
}

void NamedSpriteIds::AddCodeIds() {
    for (const char* id : kCodeIds)
        Add(id, "the code's sprite table");
    // Routed by bundle, not by id: the fruit games ask "fruitsprites" for them.
    for (const std::string& id : FruitSpriteIds())
        _ids.try_emplace(id, Named{AssetManager::FruitSprites, "the fruit minigames"});
    for (int task = 1; task <= kTaskTemplates; ++task) {
        char id[32];
        std::snprintf(id, sizeof id, "_I_icon_task%02d", task);
        Add(id, "the code's task icons");
    }
    Add("dirt_footprints", "the cleaning board's dirt");
    for (int leaf = 1; leaf <= kDirtLeaves; ++leaf)
        Add("dirt_leaf_" + std::to_string(leaf), "the cleaning board's dirt");
    for (int mud = 1; mud <= kDirtMud; ++mud)
        Add("dirt_mud_" + std::to_string(mud), "the cleaning board's dirt");
    for (const char* id : kCleaningLinePieces)
        Add(id, "the cleaning board's clean line");
}

} // namespace Quillmere
