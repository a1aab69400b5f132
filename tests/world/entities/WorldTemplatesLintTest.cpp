// The child paths the world looks up exist in its templates: the tree's parts, every slot's hook and
// nest, every debris slot's model and tap collider, and for every furniture definition its model child with
// attach points, animator, and for nests the luggage pieces and the cleaning sign, in the template its kind
// is built from; and for every seed its model under the plant's meshes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "world/entities/DebrisSlotEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/GameTreeEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"

namespace {

using nlohmann::json;
using namespace Quillmere;

// The template and master-data JSON is read as plain documents and no scene is built, so a missing
// child shows up without running the game. The paths come from the entity classes' own constants,
// and renaming a child in a template without changing its constant, or the reverse, fails the
// first test. Find walks names down the nested "children" arrays, HasComponent compares type
// names, and the ids looked up come from the master data. A file that can't be opened or parsed
// makes json::parse throw, which ends the test as a failure.
json Read(const std::string& path) {
    std::ifstream file(ROOSTEL_SOURCE_DIR + std::string("/") + path);
    return json::parse(file);
}

// The object at the slash-separated path below `object`, or null.
const json* Find(const json& object, const std::string& path) {
    // The result points into `object`, so the document must outlive it. An empty path has no
    // parts, the loop never runs, and the object itself comes back.
    const json* current = &object;
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        if (!current->contains("children")) return nullptr;
        const json* next = nullptr;
        for (const json& child : current->at("children")) {
            // The loop doesn't stop at the first match, so the last of several children with the
            // same name is the one followed.
            if (child.value("name", "") == name) next = &child;
        }
        // One absent step ends the search, so a partly matching path gives null and never the
        // deepest object reached.
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

// An object without a "components" array counts as having none and doesn't throw.
bool HasComponent(const json& object, const std::string& type) {
    for (const json& component : object.value("components", json::array())) {
        if (component.value("type", "") == type) return true;
    }
    return false;
}

TEST(WorldTemplatesLint, EveryPathTheWorldLooksUpExists) {
    const json tree = Read("assets/templates/World/Tree.json");
    for (const char* path : {GameTreeEntity::AnimatorPath, GameTreeEntity::FocusObjectPath,
                             GameTreeEntity::ReceptionPath, GameTreeEntity::DebrisSlotsPath}) {
        EXPECT_NE(Find(tree, path), nullptr) << path;
    }
    const json* debris = Find(tree, GameTreeEntity::DebrisSlotsPath);
    // An assertion, since the lines below go through the pointer and a null would crash the whole
    // test program.
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->value("children", json::array()).size(), 5u) << "five debris slots";
    for (const json& slot : debris->value("children", json::array())) {
        const std::string name = slot.value("name", "");
        EXPECT_TRUE(HasComponent(slot, "DebrisSlotEntity")) << name;
        EXPECT_TRUE(HasComponent(slot, "SphereCollider")) << name << " is tapped through its sphere";
        EXPECT_NE(Find(slot, DebrisSlotEntity::ModelPath), nullptr) << name;
    }
    const json* slots = Find(tree, GameTreeEntity::FurnitureSlotsPath);
    ASSERT_NE(slots, nullptr);
    const json master = Read("assets/resources/Data/MasterData.json");
    int slotCount = 0;
    // at() throws when the array is missing, unlike value() with its empty default above, so a
    // tree without furniture slots can't pass unnoticed.
    for (const json& slot : slots->at("children")) {
        // Other children may stand among the slots; they are neither counted nor checked.
        if (!HasComponent(slot, "TreeSlotEntity")) continue;
        ++slotCount;
        // The slot's properties are read from its first component, so TreeSlotEntity has to stay
        // first in the list. A missing Type reads as 0 and is checked like an ordinary slot.
        const bool reception = slot.at("components").at(0).at("properties").value("Type", 0) == 3;
        // The reception needs neither hook nor nest, but it is counted above because the master
        // data defines it as a slot too.
        if (reception) continue;
        for (const char* path : {TreeSlotEntity::HookPath, TreeSlotEntity::NestPath})
            EXPECT_NE(Find(slot, path), nullptr) << slot.value("name", "") << "/" << path;
    }
    // Only the totals are compared; a slot with the wrong id would still pass.
    EXPECT_EQ(slotCount, static_cast<int>(master.at("treeSlotData").size())) << "one slot per definition";

    const json nests = Read("assets/templates/World/FurnitureEntity.json");
    const json amenities = Read("assets/templates/World/AmenityEntity.json");
    for (const json& furniture : master.at("furnitureData")) {
        const std::string id = furniture.at("id");
        const bool nest = furniture.value("isNest", false);
        const json* model = Find(nest ? nests : amenities, id);
        ASSERT_NE(model, nullptr) << id;
        // An absent flag reads as active, so the template has to write "active": false itself.
        EXPECT_FALSE(model->value("active", true)) << id << " starts inactive";
        const json* points = Find(*model, FurnitureEntity::AttachPointsPath);
        ASSERT_NE(points, nullptr) << id;
        const auto count = points->value("children", json::array()).size();
        // One to three attach points are accepted; an empty list fails.
        EXPECT_TRUE(count >= 1 && count <= 3) << id;
        EXPECT_NE(Find(*model, FurnitureEntity::AnimatorPath), nullptr) << id;
        if (!nest) continue;
        EXPECT_NE(Find(*model, FurnitureEntity::CleaningSignPath), nullptr) << id;
        for (int piece = 1; piece <= 22; ++piece) {
            std::string number = std::to_string(piece);
            // The number is padded to three digits: piece 7 gives "_J00" and "7", so "_J007", and
            // piece 22 gives "_J022".
            const std::string path = std::string(FurnitureEntity::LuggagePath) + "/_J" +
                                     std::string(3 - number.size(), '0') + number;
            EXPECT_NE(Find(*model, path), nullptr) << id << "/" << path;
        }
    }

    const json plant = Read("assets/templates/World/PlantEntity.json");
    for (const json& seed : master.at("seedData")) {
        const std::string id = seed.at("id");
        const json* model = Find(plant, std::string(PlantEntity::MeshesPath) + "/" + id);
        ASSERT_NE(model, nullptr) << id;
        EXPECT_FALSE(model->value("active", true)) << id << " starts inactive";
    }
}

// Reads the Model property of each bird's Accessorisor component. The two kingfishers use rig
// names that differ from their file names, so the pairs are spelled out.
TEST(WorldTemplatesLint, EveryBirdTemplateNamesItsRigForTheAccessories) {
    struct Case {
        const char* name;
        const char* model;
    };
    for (const Case& c : {Case{"PerchingBird", "PerchingBird"}, Case{"LoveBird", "LoveBird"},
                          Case{"KingfisherBird", "KingfisherShortTail"},
                          Case{"KingfisherLongTailBird", "KingfisherLongTail"}}) {
        const json bird = Read(std::string("assets/templates/World/Birds/") + c.name + ".json");
        // Stays empty when the component or its property is missing, which matches no expected
        // name and fails below.
        std::string model;
        for (const json& component : bird.value("components", json::array())) {
            if (component.value("type", "") == "Accessorisor")
                model = component.value("properties", json::object()).value("Model", "");
        }
        EXPECT_EQ(model, c.model) << c.name;
    }
}

} // namespace
