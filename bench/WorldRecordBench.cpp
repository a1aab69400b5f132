// Writing and reading back a large saved world (goal: each direction under 1.5 ms on one core, and within
// 4x of the parser's bare walk of the same text, measured beside them).
// SaveStall: the longest frame of two seconds at 60 frames a second in which every frame saves that
// world to a file as the game does (serialised on the frame, written by the file writer's thread);
// goal under 2 ms whatever the disk does. SaveStallOnTheFrameAnchor writes on the frame itself, as
// saves did before; SaveStallSerialiseOnlyAnchor writes nothing, the floor of a frame's share on this
// machine as loaded as it is.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include <simdjson.h>

#include "core/data/WorldInstance.h"
#include "engine/io/FileWriter.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"

namespace {

using namespace Quillmere;

// Builds the world that the write, read, parse and save benchmarks share, so that their times can
// be set side by side. Its shape and counts are fixed, while the furniture ids of the birds are
// made anew on each call. Fields not set here keep their defaults and still belong to the record.
WorldInstance LargeWorld() {
    WorldInstance world;
    auto& player = world.PlayerInstance;
    // Ids run from _C010 to _C049. Starting the suffix at 10 keeps it at two digits; the amounts
    // run from 0 to 117.
    for (int i = 0; i < 40; ++i)
        player.CurrentItems.push_back({"_C0" + std::to_string(10 + i), i * 3});
    for (int i = 0; i < 35; ++i)
        player.CompletedTutorialSteps.push_back("_U0" + std::to_string(10 + i));
    for (int i = 0; i < 20; ++i)
        player.GuestSatisfactions.push_back(0.05f * static_cast<float>(i));
    for (int i = 0; i < 3; ++i) {
        BirdTask task;
        task.birdID = "_B004";
        task.rewards = {{"_BC", 40}, {"_XP", 15}};
        // The player's list takes the general task form, so the bird task is converted after its
        // fields and rewards are filled.
        player.CurrentTasks.push_back(task.ConvertToSupertask());
    }
    for (int i = 0; i < 200; ++i) {
        // A new object for each pass, since the collection is given a shared pointer and reusing
        // one would make all its entries the same bird.
        auto bird = std::make_shared<BirdInstance>();
        bird->DataID = "_B00" + std::to_string(i % 9);
        bird->SlotID = "_T0" + std::to_string(10 + i % 50);
        bird->FurnitureInstanceID = Engine::Guid::NewGuidText();
        bird->LastHarvestTime = 1767225600 + i;
        // The small remainders vary the values from record to record: steps 0 to 4 here, and
        // happiness 0, 0.25, 0.5 and 0.75 below.
        bird->HappinessStep = i % 5;
        bird->HappinessStepsCompleted = {true, i % 2 == 0, false, true, false};
        bird->Happiness = 0.25f * static_cast<float>(i % 4);
        // Birds 0, 10, 20 and so on, 20 of the 200, are given this id; the others keep the
        // default.
        if (i % 10 == 0) bird->VIPID = "_V001";
        world.BirdInstances.AddInstance(bird);
    }
    for (int i = 0; i < 200; ++i) {
        auto furniture = std::make_shared<FurnitureInstance>();
        furniture->DataID = "_F00" + std::to_string(1 + i % 9);
        furniture->treeSlotDataID = "_T0" + std::to_string(10 + i % 50);
        furniture->chargesUsed = i % 4;
        furniture->totalCharges = 5;
        furniture->lastUseTime = 1767225600 - i;
        world.FurnitureInstances.AddInstance(furniture);
    }
    for (int i = 0; i < 100; ++i) {
        auto plant = std::make_shared<PlantInstance>();
        plant->DataID = "_S00" + std::to_string(1 + i % 4);
        plant->TreeSlotID = "_T0" + std::to_string(10 + i % 50);
        plant->NumHarvestsWaiting = i % 3;
        plant->LastHarvestTime = 1767225600 + 7 * i;
        world.PlantInstances.AddInstance(plant);
    }
    // The largest group, and one made mostly of text with two reward lists in each record, so it
    // weighs on string handling more than the birds and plants do.
    for (int i = 0; i < 500; ++i) {
        auto review = std::make_shared<BirdReviewInstance>();
        review->DataID = "_B001";
        review->Name = "Robin Banks";
        review->Title = "REVIEW_NORMAL_4_TITLE";
        review->Message = "REVIEW_NORMAL_4_DESC";
        // Ratings run from 1 to 5, never 0.
        review->Rating = static_cast<float>(1 + i % 5);
        review->Date = "2026-12-27";
        review->BaseRewards = {{"_BC", 10}, {"_XP", 5}};
        review->BonusRewards = {{"_BC", 5}};
        world.ReviewInstances.AddInstance(review);
    }
    for (int i = 0; i < 50; ++i) {
        auto reservation = std::make_shared<ReservationInstance>();
        reservation->ReservationStartTime = 1767225600 + i;
        reservation->maxTime = 900;
        reservation->birdInstance.DataID = "_B002";
        world.ReservationInstances.AddInstance(reservation);
    }
    return world;
}

void WorldWrite(benchmark::State& state) {
    // Made before the loop, so the timing covers the serialising and the release of the text, not
    // the building of the world.
    const WorldInstance world = LargeWorld();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Engine::Json::ToJson(world);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WorldWrite)->Unit(benchmark::kMillisecond);

void WorldRead(benchmark::State& state) {
    const std::string text = Engine::Json::ToJson(LargeWorld());
    // Kept across iterations, so after the first one the read overwrites a world that is already
    // filled instead of an empty one.
    WorldInstance live;
    for (auto _ : state) {
        bool read = Engine::Json::FromJsonOverwrite(text, live);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(WorldRead)->Unit(benchmark::kMillisecond);

// Every frame of two seconds saves the world; the longest frame is the iteration's time.
enum class SaveWrite { OnWriterThread, OnTheFrame, None };

// Runs a paced two-second loop that serialises the world on every frame and then writes it in the
// way asked for. The three benchmarks below differ in that one choice, so the gaps between their
// times are the cost of the write as the frame feels it.
void SaveEveryFrame(benchmark::State& state, SaveWrite write) {
    using Clock = std::chrono::steady_clock;
    const WorldInstance world = LargeWorld();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("roostel-save-stall-" + std::to_string(getpid()));
    const std::filesystem::path path = folder / "WorldInstance.json";
    // Declared before the writer, which holds on to it, so it outlives the writer and can be
    // drained after it is gone.
    Engine::MainThreadQueue replies;
    // Counts writes that reported success; a success adds one and a failure adds nothing, both
    // from the callback and from the direct write.
    std::size_t landed = 0, bytes = 0;
    int frames = 0;
    for (auto _ : state) {
        Clock::duration longest{};
        {
            // The inner block ends the writer's life before the last drain, so replies queued by
            // then are still counted.
            Engine::FileWriter writer(replies);
            // The cast is needed because a fraction of a second does not convert to the clock's
            // whole ticks by itself. A frame is about 16.67 ms, which makes about 120 frames.
            const auto frame =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
            const auto end = Clock::now() + std::chrono::seconds(2);
            // The schedule moves by whole frames from its start, not from when a frame ended, so
            // one slow frame does not push back those after it.
            for (auto next = Clock::now(); next < end; next += frame) {
                const auto start = Clock::now();
                std::string text = Engine::Json::ToJson(world);
                // Read before the text may be moved into the writer, which would leave it without
                // its known contents.
                bytes = text.size();
                if (write == SaveWrite::OnWriterThread)
                    writer.Write(path, std::move(text), [&](bool written) { landed += written; });
                else if (write == SaveWrite::OnTheFrame)
                    landed += Engine::Files::WriteTextAtomic(path, text);
                benchmark::DoNotOptimize(text);
                // Inside the measured part, because handling the replies is also work that the
                // frame has to do.
                replies.Drain();
                // Taken before the sleep, so waiting for the next frame is left out. Frames of
                // 1.2, 0.9 and 4.0 ms give 4.0, where an average would hide the stall.
                longest = std::max(longest, Clock::now() - start);
                ++frames;
                std::this_thread::sleep_until(next + frame);
            }
        }
        // Picks up the replies that came after the last frame's drain; without it writes_landed
        // could fall short.
        replies.Drain();
        // Replaces the two seconds the loop took with the longest frame, which is why the
        // benchmarks that call this use manual time.
        state.SetIterationTime(std::chrono::duration<double>(longest).count());
    }
    // Done after the writer is destroyed, so the folder is not removed while that object still
    // exists.
    std::filesystem::remove_all(folder);
    state.counters["frames"] = frames;
    state.counters["writes_landed"] = static_cast<double>(landed);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void SaveStall(benchmark::State& state) {
    SaveEveryFrame(state, SaveWrite::OnWriterThread);
}
BENCHMARK(SaveStall)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void SaveStallOnTheFrameAnchor(benchmark::State& state) {
    SaveEveryFrame(state, SaveWrite::OnTheFrame);
}
BENCHMARK(SaveStallOnTheFrameAnchor)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

void SaveStallSerialiseOnlyAnchor(benchmark::State& state) {
    SaveEveryFrame(state, SaveWrite::None);
}
BENCHMARK(SaveStallSerialiseOnlyAnchor)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

// The floor of the read: simdjson parsing the text and visiting every value, filling nothing.
std::size_t Walk(simdjson::dom::element element) {
    using simdjson::dom::element_type;
    // Starting at one makes empty containers and nulls count too. For {"a":[1,true]} the object
    // gives 1, its key 1, and the array 1 plus 2 for the number and 2 for the flag: 7 in all.
    std::size_t seen = 1;
    switch (element.type()) {
    case element_type::OBJECT:
        // The keys are added as well as the values, because a reader that fills fields has to look
        // at them too.
        for (auto member : simdjson::dom::object(element))
            seen += member.key.size() + Walk(member.value);
        break;
    case element_type::ARRAY:
        for (auto entry : simdjson::dom::array(element))
            seen += Walk(entry);
        break;
    case element_type::STRING:
        seen += std::string_view(element).size();
        break;
    case element_type::INT64:
        // The value itself goes into the sum so that it really has to be read. The total has no
        // meaning beyond that, and wrapping round does no harm.
        seen += static_cast<std::size_t>(std::int64_t(element));
        break;
    case element_type::UINT64:
        seen += static_cast<std::size_t>(std::uint64_t(element));
        break;
    case element_type::DOUBLE:
        seen += static_cast<std::size_t>(double(element));
        break;
    case element_type::BOOL:
        seen += bool(element);
        break;
    case element_type::NULL_VALUE:
        break;
    }
    return seen;
}

void ParseAndWalk(benchmark::State& state) {
    const std::string text = Engine::Json::ToJson(LargeWorld());
    // Reused by all iterations, so the buffers it has grown are kept and later parses need not
    // allocate them again.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        // simdjson may read a little past the end of its input, and this type provides the spare
        // bytes it needs.
        const simdjson::padded_string padded(text); // the reader copies the text as well
        benchmark::DoNotOptimize(Walk(parser.parse(padded)));
    }
}
BENCHMARK(ParseAndWalk)->Unit(benchmark::kMillisecond);

} // namespace
