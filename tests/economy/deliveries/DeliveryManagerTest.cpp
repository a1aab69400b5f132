// Deliveries, one case a row, with the game clock and the frames driven by hand: a purchase and the
// order of its effects, a purchase refused (cooling down, short, an unknown id, a price the removal
// refuses), the tick that clears records and the countdown of ticks, saved records (unpaid, or of a
// delivery no longer in the content), hurrying, and the contents a level can draw.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "economy/LedgerFixture.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/base/Random.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/UtcClock.h"

namespace {

using namespace Quillmere;
using Engine::LogLevel;
using Managers::DeliveryManager;
using Trace = std::vector<std::string>;

// Every time in these cases is an offset from this second: SetUp puts the clock here, a saved
// record starts at this value minus its age, and Frames moves the clock forward from it.
constexpr std::int64_t Now = 1'700'000'000;

// The value is the price in "_BC" and the cooldown is in seconds. Each tuple in items names a pool
// and the amount to spend in it, not an item and a count.
DeliveryData Delivery(const std::string& id, int value, float cooldown, std::vector<QuantityTuple> items) {
    DeliveryData delivery;
    delivery.id = id;
    delivery.value = value;
    delivery.cooldown = cooldown;
    delivery.items = std::move(items);
    return delivery;
}

// A record as a save holds it.
struct Saved {
    std::string id;
    std::int64_t age; // seconds since it was bought
    // When false, the contents are still owed, and the first tick that finds the time up pays
    // them.
    bool given;
    // Contents already drawn when the record was saved. Rows whose record is already paid leave
    // them out.
    std::vector<QuantityTuple> items = {};
};

// Each value has its own arm in Act, and the small functions below build the matching Step, so
// that a row reads as a script.
enum class Do { Buy, Frames, Remaining, HurryCost, Hurry, Possible, State };
// Which fields count depends on what: frames and seconds matter to Do::Frames alone, and id is
// ignored by Frames and State.
struct Step {
    Do what;
    std::string id = "";
    int frames = 0;
    float seconds = 1.0f;
};
Step Buy(const std::string& id) {
    return {Do::Buy, id};
}
// All the frames of one step have the same length. A row that needs uneven frames, such as 1.6 and
// then 0.5, lists several steps.
Step Frames(int count, float seconds = 1.0f) {
    return {Do::Frames, "", count, seconds};
}
Step Remaining(const std::string& id) {
    return {Do::Remaining, id};
}
Step HurryCost(const std::string& id) {
    return {Do::HurryCost, id};
}
Step Hurry(const std::string& id) {
    return {Do::Hurry, id};
}
Step Possible(const std::string& id) {
    return {Do::Possible, id};
}
Step State() {
    return {Do::State};
}

// The last two members have defaults, so most rows stop at expected. A row that sets level without
// saved records must still write an empty {} in the place of saved.
struct Case {
    const char* name;
    std::vector<QuantityTuple> held;
    std::vector<Step> steps;
    Trace expected;
    std::vector<Saved> saved = {};
    float level = 0.0f;
};

// GoogleTest finds this overload by the type of its argument and prints the row's name when a case
// fails, in place of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class DeliveryManagerTest : public EconomyTests::LedgerFixture, public ::testing::WithParamInterface<Case> {
protected:
    // The content must be complete before pools.Initialize reads from data. The delivery manager
    // waits until Arrange, because it has to start with the row's inventory and saved records
    // already in the world.
    void SetUp() override {
        LedgerFixture::SetUp();
        Engine::UtcClock::Set(Now);
        // With a value of 1, each unit of a draw that buys no further item comes back as one
        // "_BC".
        MarketShopData deliveryCurrency;
        deliveryCurrency.id = "_BC";
        deliveryCurrency.value = 1;
        master.currencyData = {deliveryCurrency};
        // The first entry spells out std::tuple so that the type of the list can be deduced; the
        // second pair of braces then converts to it. The level of 2 on "_C002" is the boundary
        // that the two rows on possible contents test from either side.
        for (const auto& [id, value, level] : {std::tuple{"_C001", 10, 0.0f}, {"_C002", 5, 2.0f}}) {
            CraftingItemData item;
            item.id = id;
            item.value = value;
            item.levelUnlocked = level;
            master.craftingData.push_back(item);
        }
        ItemPoolData onlyFirst; // one entry a draw: 25 buys two and leaves 5 in "_BC"
        onlyFirst.id = "_P001";
        onlyFirst.items = {"_C001"};
        ItemPoolData mixed; // "_C099" has no market record
        mixed.id = "_P002";
        mixed.items = {"_C002", "_C001", "_C099"};
        master.itemPoolData = {onlyFirst, mixed};
        // "_G001" draws twice from one pool: 25 gives two "_C001" and 5 "_BC", 10 gives one more
        // "_C001", so three "_C001" and 5 "_BC" arrive. The negative price of "_G666" is there to
        // reach the refusal inside the removal.
        master.deliveryData = {
            Delivery("_G001", 50, 3600, {{"_P001", 25}, {"_P001", 10}}),
            Delivery("_G002", 10, 600, {}),
            Delivery("_G003", 10, 1, {}),
            Delivery("_G004", 10, 60, {{"_P001", 10}, {"_P002", 10}}),
            Delivery("_G090", 10, 90.7f, {}),
            Delivery("_G666", -5, 60, {}),
        };
        // Five levels of 100 points each, so the fraction of a row's level can be turned into
        // points by multiplying by 100.
        SetLevels(std::vector<int>(5, 100));
        pools.Initialize(data, player);
    }
    // The random script is reached through static calls and does not die with the fixture, so it
    // is cleared here to keep one case from feeding the next.
    void TearDown() override {
        Engine::Random::ClearScript();
        LedgerFixture::TearDown();
    }

    // The order matters: player and saved records first, then Initialize, then the handlers, and
    // the start last. Anything announced during the start would therefore show up in the trace,
    // which is how a row can prove that a saved record is not paid at load.
    void Arrange(const Case& c) {
        Record().Level = static_cast<int>(c.level);
        // A level of 1.5 becomes Level 1 and 50 points. Rounding instead of truncating keeps a
        // fraction such as 0.29, which a float holds slightly low, from losing a point.
        Record().Experience = static_cast<int>(std::lround((c.level - std::floor(c.level)) * 100.0f));
        Record().CurrentItems = c.held;
        for (const Saved& s : c.saved) {
            auto record = std::make_shared<DeliveryInstance>();
            record->DataID = s.id;
            // An age equal to the cooldown means just ready: "_G001" with 3600 is cleared on the
            // first tick, while "_G004" with age 0 and a cooldown of 60 stays.
            record->DeliveryStartTime = Now - s.age;
            record->ItemsGiven = s.given;
            record->Items = s.items;
            world.AddDeliveryInstance(record);
        }
        deliveries.Initialize(data, pools, player, world, start);
        // Holdings and cooldown are read inside the handler, at the moment of the event. That pins
        // the order of effects: the price must be gone and the cooldown running before the
        // purchase is announced.
        deliveries.OnDeliveryPurchased.Subscribe([this](const std::string& id) {
            trace.push_back("purchased " + id + ": holds " + Holdings() +
                            (deliveries.IsDeliveryOnCooldown(id) ? ", cooling down" : ", available"));
        });
        // Reading the inventory here shows that the contents were added before the arrival was
        // announced, not after it.
        deliveries.OnDeliveryArrived.Subscribe([this](DeliveryInstance& d) {
            std::string items;
            for (const QuantityTuple& item : d.Items)
                items += " " + item.ToString();
            trace.push_back("arrived " + d.DataID + ":" + items + "; holds " + Holdings());
        });
        // The frame number pins the exact tick. In the rows below this line follows a purchase;
        // records that come from a save are cleared without it.
        deliveries.OnDeliveryCooledDown.Subscribe([this](const std::string& id) {
            trace.push_back("cooled down " + id + " at frame " + std::to_string(frame));
        });
        (void)deliveries.DoPrioritizedStart();
    }

    // Events reach the trace while the step runs, and the flashes and warnings are added after it.
    // Within one step, a warning listed after an arrival therefore does not prove that it was
    // logged later.
    void Act(const Step& step) {
        switch (step.what) {
        case Do::Buy:
            deliveries.BeginDelivery(step.id);
            break;
        case Do::Frames:
            for (int i = 0; i < step.frames; ++i) {
                ++frame;
                elapsed += step.seconds;
                // The clock moves before the frame runs, so the frame and the tick see the same
                // time. It takes whole seconds: after frames of 1.6, 0.5 and 0.5 the sum is 2.6
                // and the clock stands at 2.
                Engine::UtcClock::Set(Now + static_cast<std::int64_t>(elapsed));
                // Frames of 1.6, 0.5 and 0.5 give countdown ticks on the first and the third. Had
                // the spare 0.6 been carried, 0.6 + 0.5 would have made the second tick come on
                // frame 2.
                Engine::FrameLoop::RunFrame(step.seconds);
                deliveries.Tick();
            }
            break;
        case Do::Remaining:
            // Both answers are printed because they must agree: "_G090" has 1 second left after 89
            // frames and still cools down, and at 90 it has 0 left and is available, two frames
            // before the cooldown is announced.
            trace.push_back("remaining " + step.id + " " +
                            std::to_string(deliveries.GetDeliveryTimeRemaining(step.id)) +
                            (deliveries.IsDeliveryOnCooldown(step.id) ? ", cooling down" : ", available"));
            break;
        case Do::HurryCost:
            // The rows fix three points of the price: 600 seconds left cost 20, 45 seconds left
            // cost 2, and a delivery with no record costs 1.
            trace.push_back("hurry " + step.id + " " + deliveries.GetCostToHurryDelivery(step.id).ToString());
            break;
        case Do::Hurry:
            deliveries.HurryDelivery(step.id);
            break;
        case Do::Possible: {
            std::string ids;
            // The order is part of the check. "_P001" gives "_C001" first, and "_P002" then adds
            // "_C002" and "_C099" without repeating "_C001". At level 1.5 "_C002" drops out; at
            // exactly 2.0 it is in.
            for (const std::string& id : deliveries.GetAllPossibleItemsForDelivery(step.id))
                ids += " " + id;
            trace.push_back("possible " + step.id + ":" + ids);
            break;
        }
        case Do::State: {
            std::string records;
            for (const auto& record : world.GetDeliveryInstances())
                records += " " + record->DataID;
            trace.push_back("holds " + Holdings() + "; records:" + records);
            break;
        }
        }
        // What the step logged: the HUD's flashes and the warnings.
        for (const std::string& line : log.Messages(LogLevel::Info)) {
            // A search from position 0 is a prefix test. Other Info lines are dropped, so ordinary
            // logging can change without breaking a row.
            if (line.rfind("FlashCurrencyRed ", 0) == 0) trace.push_back(line);
        }
        // Warnings are not filtered, so an unexpected one fails the row.
        for (const std::string& line : log.Messages(LogLevel::Warning))
            trace.push_back("warning " + line);
        // Without this, each later step would report the same lines again. Whatever was logged
        // during Arrange is still present at the first step and is reported there.
        log.Clear();
    }

    // Tuples appear in stored order, and a change moves its tuple to the end: after 10 of 20 "_BC"
    // are spent beside 25 "_HC", the text reads "_HC: 25, _BC: 10".
    std::string Holdings() {
        std::string held;
        for (const QuantityTuple& item : player.GetItems())
            held += (held.empty() ? "" : ", ") + item.ToString();
        return held.empty() ? "nothing" : held;
    }

    // Declared before deliveries, which is given a reference to it at Initialize, so it is
    // destroyed after it.
    ItemPoolManager pools;
    DeliveryManager deliveries;
    Trace trace;
    // Counts across all Frames steps of a row, so the frame in an expected line is numbered from
    // the start of the case.
    int frame = 0;
    float elapsed = 0.0f;
};

// The whole trace is compared once at the end, so an extra event or one out of order fails the row
// just as a missing one does.
TEST_P(DeliveryManagerTest, Behaves) {
    const Case& c = GetParam();
    Arrange(c);
    for (const Step& step : c.steps)
        Act(step);
    EXPECT_EQ(trace, c.expected);
}

// The row names become test names, which may hold only letters, digits and underscores and must be
// unique; hence a name like ACooldownOf90Point7.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryManagerTest,
    ::testing::Values(
        // The price is gone when the purchase is announced; the contents (merged per id, in the order
        // first drawn, the leftover in "_BC" among them) are in the inventory when they arrive.
        Case{"ExactlyThePriceBuysAndPaysTheContentsAtOnce",
             {{"_BC", 50}},
             {Buy("_G001"), Remaining("_G001"), State()},
             {"purchased _G001: holds nothing, cooling down",
              "arrived _G001: _C001: 3 _BC: 5; holds _C001: 3, _BC: 5", "remaining _G001 3600, cooling down",
              "holds _C001: 3, _BC: 5; records: _G001"}},
        Case{"WhileItCoolsDownASecondPurchaseDoesNothing",
             {{"_BC", 200}},
             {Buy("_G002"), Buy("_G002"), State()},
             {"purchased _G002: holds _BC: 190, cooling down", "arrived _G002:; holds _BC: 190",
              "holds _BC: 190; records: _G002"}},
        Case{"OneShortBuysNothingAndFlashesTheDeliveryCounter",
             {{"_BC", 49}},
             {Buy("_G001"), State()},
             {"FlashCurrencyRed Delivery", "holds _BC: 49; records:"}},
        Case{"AnUnknownIdIsLoggedAndBuysNothing",
             {{"_BC", 200}},
             {Buy("_G404"), State()},
             {"warning BeginDelivery: _G404 names no delivery; nothing is bought",
              "holds _BC: 200; records:"}},
        Case{"APriceTheRemovalRefusesBuysNothing",
             {{"_BC", 200}},
             {Buy("_G666"), State()},
             {"warning RemoveItem refused \"_BC\" x-5: a negative quantity", "holds _BC: 200; records:"}},
        // The record lasts the whole seconds, 90; the countdown of 90.7 ticks ends on the 92nd tick.
        Case{"ACooldownOf90Point7",
             {{"_BC", 10}},
             {Buy("_G090"), Frames(89), Remaining("_G090"), Frames(1), Remaining("_G090"), Frames(1),
              Frames(1)},
             {"purchased _G090: holds nothing, cooling down", "arrived _G090:; holds nothing",
              "remaining _G090 1, cooling down", "remaining _G090 0, available",
              "cooled down _G090 at frame 92"}},
        // A countdown of 1 ends on the second tick: the long frame carries nothing towards it.
        Case{"OneFrameOf1Point6MakesOneTick",
             {{"_BC", 10}},
             {Buy("_G003"), Frames(1, 1.6f), Frames(1, 0.5f), Frames(1, 0.5f)},
             {"purchased _G003: holds nothing, cooling down", "arrived _G003:; holds nothing",
              "cooled down _G003 at frame 3"}},
        Case{"TwoAdjacentRecordsBothReadyGoInOneTick",
             {},
             {Frames(1), State()},
             {"holds nothing; records: _G004"},
             {{"_G001", 3600, true}, {"_G002", 600, true}, {"_G004", 0, true}}},
        // Not at load: on the first tick, when the time is found up.
        Case{"ASavedUnpaidRecordIsPaidOnTheFirstTick",
             {{"_BC", 1}},
             {State(), Frames(1), State()},
             {"holds _BC: 1; records: _G001", "arrived _G001: _C001: 2; holds _BC: 1, _C001: 2",
              "holds _BC: 1, _C001: 2; records:"},
             {{"_G001", 3601, false, {{"_C001", 2}}}}},
        // However recent its stamp, it counts as cooled down and goes with its contents paid.
        Case{"ASavedRecordOfADeliveryNoLongerInTheContentIsClearedAndPaid",
             {},
             {Remaining("_G009"), Frames(1), State()},
             {"remaining _G009 0, cooling down", "arrived _G009: _C001: 1; holds _C001: 1",
              "warning The saved delivery _G009 is no longer in the content: its record is cleared and its "
              "contents paid",
              "holds _C001: 1; records:"},
             {{"_G009", 0, false, {{"_C001", 1}}}}},
        Case{"HurryPrices",
             {},
             {HurryCost("_G001"), HurryCost("_G002"), HurryCost("_G003")},
             {"hurry _G001 _HC: 2", "hurry _G002 _HC: 20", "hurry _G003 _HC: 1"},
             {{"_G001", 3555, true}, {"_G002", 0, true}}},
        Case{"HurryingClearsTheRecordAndTheDeliveryCanBeBoughtAgain",
             {{"_BC", 20}, {"_HC", 25}},
             {Buy("_G002"), Hurry("_G002"), Buy("_G002"), State()},
             {"purchased _G002: holds _HC: 25, _BC: 10, cooling down",
              "arrived _G002:; holds _HC: 25, _BC: 10", "purchased _G002: holds _HC: 5, cooling down",
              "arrived _G002:; holds _HC: 5", "holds _HC: 5; records: _G002"}},
        Case{"HurryingWhenShortDoesNothingButFlash",
             {{"_HC", 1}},
             {Hurry("_G001"), State()},
             {"FlashCurrencyRed Hurry", "holds _HC: 1; records: _G001"},
             {{"_G001", 0, true}}},
        // Each id once, in pool order; an item without a market record is open from level 0.
        Case{"PossibleContentsBelowTheLevelOfAnItem",
             {},
             {Possible("_G004")},
             {"possible _G004: _C001 _C099"},
             {},
             1.5f},
        Case{"PossibleContentsAtTheLevelOfAnItem",
             {},
             {Possible("_G004")},
             {"possible _G004: _C001 _C002 _C099"},
             {},
             2.0f}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
