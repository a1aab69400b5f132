// The deliveries button's mark over the real delivery and player managers, one case a row: which
// delivery it weighs (the highest unlock level reached, the first of equals), a cooldown or nothing
// unlocked keeping it off, exactly the price lighting it with a wiggle, and the decision taken again
// after a purchase, after the end of a cooldown counted in this run and after a currency change.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "economy/LedgerFixture.h"
#include "economy/deliveries/DeliveryButton.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Quillmere;
using Managers::DeliveryManager;

constexpr std::int64_t Now = 1'700'000'000;

enum class Then { Nothing, BuyTheLastUnlocked, CoolDown, Earn10 };

struct Case {
    const char* name;
    float level;
    int held;                         // "_BC"
    std::vector<std::string> cooling; // saved records still running
    bool shown;                       // once started
    Then then = Then::Nothing;
    bool shownAfter = false;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

DeliveryData Delivery(const std::string& id, float level, int value, float cooldown) {
    DeliveryData delivery;
    delivery.id = id;
    delivery.levelUnlocked = level;
    delivery.value = value;
    delivery.cooldown = cooldown;
    return delivery;
}

class DeliveryButtonTest : public EconomyTests::LedgerFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        Engine::UtcClock::Set(Now);
        MarketShopData deliveryCurrency;
        deliveryCurrency.id = "_BC";
        deliveryCurrency.value = 1;
        master.currencyData = {deliveryCurrency};
        // In this order: unlocked at 1, then two at 3, of which the first is the one weighed.
        master.deliveryData = {Delivery("_G001", 1.0f, 10, 60.0f), Delivery("_G002", 3.0f, 50, 2.0f),
                               Delivery("_G003", 3.0f, 20, 60.0f)};
        SetLevels(std::vector<int>(6, 100));
        pools.Initialize(data, player);
    }

    DeliveryButton& Start(const Case& c) {
        Record().Level = static_cast<int>(c.level);
        Record().Experience = static_cast<int>(std::lround((c.level - std::floor(c.level)) * 100.0f));
        Record().CurrentItems = {{"_BC", c.held}};
        for (const std::string& id : c.cooling) {
            auto record = std::make_shared<DeliveryInstance>();
            record->DataID = id;
            record->DeliveryStartTime = Now;
            record->ItemsGiven = true;
            world.AddDeliveryInstance(record);
        }
        deliveries.Initialize(data, pools, player, world, start);
        (void)deliveries.DoPrioritizedStart();
        Engine::SceneObject* object = Engine::SceneObject::Create("ShopButton");
        Engine::RectTransform::Ensure(*object);
        Engine::SceneObject* markObject = Engine::SceneObject::Create("ExclamationMark", object);
        Engine::RectTransform::Ensure(*markObject);
        mark = markObject->AddComponent<Engine::Image>();
        auto* button = object->AddComponent<DeliveryButton>();
        button->Initialise(player, deliveries, data, start);
        (void)button->DoPrioritizedStart();
        return *button;
    }
    // One tick of the deliveries a second later on both clocks.
    void Tick() {
        Engine::UtcClock::Advance(1);
        Engine::FrameLoop::RunFrame(1.0f);
        deliveries.Tick();
    }
    // Whether the mark swings over the next frames.
    bool Wiggles() const {
        float largest = 0.0f;
        for (int frame = 0; frame < 4; ++frame) {
            Engine::FrameLoop::RunFrame(0.05f);
            const float z = mark->GetSceneObject().GetTransform().GetLocalEulerAngles().z;
            largest = std::max(largest, std::abs(z > 180.0f ? z - 360.0f : z));
        }
        return largest > 1.0f;
    }

    ItemPoolManager pools;
    DeliveryManager deliveries;
    Engine::Image* mark = nullptr;
};

TEST_P(DeliveryButtonTest, Decides) {
    const Case& c = GetParam();
    DeliveryButton& button = Start(c);
    EXPECT_EQ(button.IsMarkShown(), c.shown);
    EXPECT_EQ(Wiggles(), c.shown);

    switch (c.then) {
    case Then::Nothing:
        return;
    case Then::BuyTheLastUnlocked:
        deliveries.BeginDelivery("_G002");
        ASSERT_TRUE(deliveries.IsDeliveryOnCooldown("_G002"));
        break;
    case Then::CoolDown: {
        deliveries.BeginDelivery("_G002");
        ASSERT_FALSE(button.IsMarkShown()) << "cooling down";
        // The record of 2 s goes at the second tick, which changes nothing the button hears; the countdown
        // of 2 ticks raises its end at the third.
        for (int tick = 1; tick <= 2; ++tick) {
            Tick();
            EXPECT_FALSE(button.IsMarkShown()) << "tick " << tick;
        }
        EXPECT_FALSE(deliveries.IsDeliveryOnCooldown("_G002"));
        Tick();
        break;
    }
    case Then::Earn10:
        player.AddItem({"_BC", 10});
        break;
    }
    EXPECT_EQ(button.IsMarkShown(), c.shownAfter);
    EXPECT_EQ(Wiggles(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DeliveryButtonTest,
    ::testing::Values(
        Case{"the first of the two at level 3 is weighed: short of it, the cheaper ones light nothing",
             4.2f,
             30,
             {},
             false},
        Case{"exactly its price held: on and wiggling", 4.2f, 50, {}, true},
        Case{"it cooling down keeps the mark off though the one at level 1 could be bought",
             4.2f,
             100,
             {"_G002"},
             false},
        Case{"a cooldown of the other at level 3 does not matter", 4.2f, 50, {"_G003"}, true},
        Case{"nothing unlocked: off", 0.5f, 100, {}, false},
        Case{"below level 3 the one at level 1 is weighed", 2.9f, 10, {}, true},
        Case{"a purchase decides again", 4.2f, 100, {}, true, Then::BuyTheLastUnlocked, false},
        Case{"the end of its cooldown decides again", 4.2f, 100, {}, true, Then::CoolDown, true},
        Case{"a currency change decides again", 4.2f, 40, {}, false, Then::Earn10, true}));

} // namespace
