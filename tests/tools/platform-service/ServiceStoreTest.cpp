#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "tools/platform-service/ServiceStore.h"

namespace {

// Saves from many threads at once are written together; a save too large for the store's cap fails
// for its caller alone, and every other save lands.
TEST(ServiceStore, SavesFromManyThreadsLandEachAndOneTooLargeFailsAlone) {
    TestSupport::TempDir folder;
    Tools::ServiceStore store((folder.Path() / "store.sqlite").string(), 1024 * 1024);
    constexpr int kThreads = 12, kSaves = 20;
    std::vector<std::int64_t> users;
    for (int t = 0; t < kThreads; ++t)
        users.push_back(store.CreateUserWithAccount(6, "device-" + std::to_string(t), "Guest", 1));

    const std::string tooLarge = "{\"Name\":\"" + std::string(2 * 1024 * 1024, 'x') + "\"}";
    std::atomic<int> refused{0}, wronglyKept{0}, lost{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int s = 0; s < kSaves; ++s) {
                // Every third thread tries a save past the cap now and then, between its good ones.
                if (t % 3 == 0 && s % 5 == 2) {
                    try {
                        store.SaveWorld(users[static_cast<std::size_t>(t)], tooLarge, 2);
                        ++wronglyKept;
                    } catch (const std::runtime_error&) {
                        ++refused;
                    }
                }
                try {
                    store.SaveWorld(
                        users[static_cast<std::size_t>(t)],
                        "{\"Thread\":" + std::to_string(t) + ",\"Save\":" + std::to_string(s) + "}", 2);
                } catch (const std::runtime_error&) {
                    ++lost;
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(lost, 0);
    EXPECT_EQ(wronglyKept, 0);
    EXPECT_EQ(refused, kThreads / 3 * 4);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(store.LoadWorld(users[static_cast<std::size_t>(t)]),
                  "{\"Thread\":" + std::to_string(t) + ",\"Save\":" + std::to_string(kSaves - 1) + "}")
            << t;
}

} // namespace
