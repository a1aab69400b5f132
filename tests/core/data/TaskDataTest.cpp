/*
 * Tests task records and their passage between the typed classes and SuperTask, the flat form that
 * is saved. A typed task becomes a SuperTask, goes through JSON, and ConvertToTaskData then picks
 * a class by taskType and returns it through a base pointer, so the tests use dynamic_cast or
 * typeid to see which class came out.
 */
#include <gtest/gtest.h>

#include "core/data/TaskData.h"
#include "engine/base/Guid.h"

using namespace Quillmere;

TEST(TaskData, NewTasksHaveFreshGuidsAndTheirDefaults) {
    TaskData a;
    TaskData b;
    EXPECT_TRUE(Engine::Guid::IsGuidText(a.guid));
    EXPECT_NE(a.guid, b.guid);
    EXPECT_EQ(a.minQuantity, 3);
    EXPECT_EQ(a.maxQuantity, 10);
    BirdTask bird;
    EXPECT_EQ(bird.taskType, TaskType::Bird);
    EXPECT_TRUE(bird.pluraliseBird);
    EXPECT_FLOAT_EQ(bird.VIBChance, 0.1f);
    // The flat form starts from false and 0 where BirdTask starts from true and 0.1, so a
    // conversion must copy both fields.
    SuperTask saved;
    EXPECT_FALSE(saved.pluraliseBird);
    EXPECT_FLOAT_EQ(saved.VIBChance, 0.0f);
}

TEST(TaskData, BirdAmenityTaskSurvivesTheSavedForm) {
    BirdAmenityTask task;
    task.birdID = "_B004";
    task.amenityID = "_F007";
    // These values differ from BirdTask's defaults, so a field lost on the way cannot pass by
    // falling back to them.
    task.VIBChance = 0.3f;
    task.pluraliseBird = false;
    task.quantity = 5;
    task.quantityComplete = 2;
    task.rewards = {{"_BC", 40}};

    const SuperTask saved = task.ConvertToSupertask();
    EXPECT_EQ(saved.guid, task.guid);
    SuperTask reread;
    ASSERT_TRUE(Engine::Json::FromJsonOverwrite(Engine::Json::ToJson(saved), reread));

    auto back = reread.ConvertToTaskData();
    auto* amenity = dynamic_cast<BirdAmenityTask*>(back.get());
    ASSERT_NE(amenity, nullptr);
    EXPECT_EQ(amenity->taskType, TaskType::BirdAmenity);
    EXPECT_EQ(amenity->guid, task.guid);
    EXPECT_EQ(amenity->birdID, "_B004");
    EXPECT_EQ(amenity->amenityID, "_F007");
    EXPECT_FLOAT_EQ(amenity->VIBChance, 0.3f);
    EXPECT_FALSE(amenity->pluraliseBird);
    EXPECT_EQ(amenity->quantityComplete, 2);
    EXPECT_EQ(amenity->rewards, task.rewards);
}

TEST(TaskData, EveryTypeConvertsToItsClass) {
    SuperTask saved;
    saved.itemID = "_C001";
    saved.nestID = "_F001";
    for (int type : {0, 9, -1}) {
        saved.taskType = static_cast<TaskType>(type);
        auto task = saved.ConvertToTaskData();
        // Values without a class of their own give a plain TaskData. typeid checks the exact
        // class, whereas a dynamic_cast to the base would accept a derived task as well.
        EXPECT_EQ(typeid(*task), typeid(TaskData)) << type;
    }
    saved.taskType = TaskType::Item;
    auto item = saved.ConvertToTaskData();
    ASSERT_NE(dynamic_cast<ItemTask*>(item.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ItemTask*>(item.get())->itemID, "_C001");
    saved.taskType = TaskType::Nest;
    auto nest = saved.ConvertToTaskData();
    ASSERT_NE(dynamic_cast<NestTask*>(nest.get()), nullptr);
    EXPECT_EQ(dynamic_cast<NestTask*>(nest.get())->nestID, "_F001");
    // A SuperTask converted again keeps only the base fields.
    EXPECT_EQ(saved.ConvertToSupertask().nestID, "");
}
