// The accessories of the running game: the project-wide catalogue holds a template for every accessory
// definition, each built as an object named by its id in the main scene, and a checked-in guest has the
// wearer component with its rig's model.

#include <gtest/gtest.h>

#include <memory>

#include "GameFixture.h"
#include "core/data/DataManager.h"
#include "engine/scene/SceneObject.h"
#include "world/birds/Accessorisor.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/AccessoriesManager.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"

namespace {

using namespace Quillmere;

class AccessoriesInTheGame : public AppTests::GameFixture {};

TEST_F(AccessoriesInTheGame, EveryAccessoryHasATemplateAndGuestsNameTheirRig) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    const auto& accessories = game->Project().Resolve<AccessoriesManager>();
    const auto& data = game->Project().Resolve<DataManager>();
    for (const AccessoryData& accessory : data.GetAccessories()) {
        EXPECT_TRUE(accessories.AccessoryExists(accessory.id)) << accessory.id;
        Engine::SceneObject* object = accessories.GetAccessory(accessory.id);
        ASSERT_NE(object, nullptr) << accessory.id;
        EXPECT_EQ(object->GetName(), accessory.id);
        EXPECT_EQ(object->GetScene()->GetName(), "MainScene") << "it goes with the scene it is worn in";
        Engine::SceneObject::Destroy(object);
    }
    EXPECT_FALSE(accessories.AccessoryExists("_X404"));
    EXPECT_EQ(accessories.GetAccessory("_X404"), nullptr);

    FurnitureEntity* nest = nullptr;
    for (FurnitureEntity* piece : MainSceneContainer()->Resolve<FurnitureEntityManager>().GetFurniture()) {
        if (piece->IsNest() && piece->AnyAvailableAttachPoint()) nest = piece;
    }
    ASSERT_NE(nest, nullptr);
    auto record = std::make_shared<BirdInstance>();
    record->DataID = "_B004";
    record->VIPID = "_V001";
    BirdEntity* bird =
        MainSceneContainer()->Resolve<BirdEntityManager>().CreateBirdInWorldFromInstance(record, *nest);
    ASSERT_NE(bird, nullptr);
    const Accessorisor* wearer = bird->GetSceneObject().GetComponent<Accessorisor>();
    ASSERT_NE(wearer, nullptr);
    EXPECT_EQ(wearer->Model, data.GetBirdDataByID("_B004")->Model);
}

} // namespace
