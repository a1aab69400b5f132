#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/content/LocalisationManager.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/RoutineHost.h"
#include "support/LogCapture.h"
#include "support/MemoryTextSources.h"

using namespace Quillmere;
using Engine::LogLevel;

namespace {

using Sources = TestSupport::MemoryTextSources;

std::string Row(const std::string& id, const std::string& en) {
    return R"({"ID":")" + id + R"(","en":")" + en + R"(","fr":"x"})";
}
std::string BuiltIn(const std::vector<std::string>& rows) {
    std::string text = R"({"jsonVersion":1,"LocalisationData":[)";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i ? "," : "") + rows[i];
    return text + "]}";
}
std::string Bundle(const std::vector<std::string>& rows) {
    std::string text = R"({"Items":[)";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i ? "," : "") + rows[i];
    return text + "]}";
}

class LocalisationManagerTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        sources.resources["Localisation"] = BuiltIn(
            {Row("GREETING", "Hello [0], meet [1]"), Row("TWICE", "[0] and [0]"),
             Row("SWAPPED", "[1] before [0]"), Row("PLAIN", "No slots"), Row("ODD", "[x] [7] ]early[")});
        data.Initialise(&sources, &sources);
        localisation.OnLocalisationDataLoaded.Subscribe([this] { ++loads; });
    }

    // Runs the bundle load with the given bundle text (none: the asset is missing).
    void LoadFromBundle(std::optional<std::string> text) {
        sources.bundleText = std::move(text);
        bool ended = false;
        auto run = [](LocalisationManager& l, bool& flag) -> Engine::Routine {
            co_await l.LoadLocalizationDataFromAssetBundle();
            flag = true;
        };
        host.StartRoutine(run(localisation, ended));
        RunFrames(2);
        EXPECT_FALSE(ended) << "waits for the answer";
        ASSERT_TRUE(sources.deliver);
        sources.deliver();
        RunFrames(1);
        EXPECT_TRUE(ended);
    }

    TestSupport::LogCapture log;
    Sources sources;
    DataManager data;
    LocalisationManager localisation;
    Engine::RoutineHost host;
    int loads = 0;
};

} // namespace

TEST_F(LocalisationManagerTest, SlotsTakeTheKeyTheirNumberNames) {
    localisation.Initialize(&sources, &data, nullptr);
    ASSERT_EQ(loads, 1);
    using Keys = std::vector<std::string>;
    struct Case {
        const char* id;
        std::optional<Keys> keys;
        const char* expected;
        bool slotWarning;
    };
    const Case cases[] = {
        {"GREETING", Keys{"Robin", "Wren"}, "Hello Robin, meet Wren", false},
        {"SWAPPED", Keys{"first", "second"}, "second before first", false},
        {"TWICE", Keys{"Kiwi"}, "Kiwi and Kiwi", true},           // two slots, one key
        {"GREETING", std::nullopt, "Hello [0], meet [1]", false}, // no keys: as stored
        {"PLAIN", Keys{}, "No slots", false},
        {"PLAIN", Keys{"unused"}, "No slots", true},
        {"GREETING", Keys{"Robin"}, "Hello Robin, meet [1]", true}, // a slot past the keys stays as written
        {"ODD", Keys{"a", "b", "c"}, "[x] [7] ]early[", false},     // not numbers, out of range, reversed
    };
    for (const Case& c : cases) {
        log.Clear();
        const std::string text =
            c.keys ? localisation.GetStringByID(c.id, *c.keys) : localisation.GetStringByID(c.id);
        EXPECT_EQ(text, c.expected) << c.id;
        EXPECT_EQ(log.Contains(LogLevel::Warning,
                               "The number of key slots and keys is not equal, are you missing a key?"),
                  c.slotWarning)
            << c.id;
    }

    log.Clear();
    EXPECT_EQ(localisation.GetStringByID(""), "");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(localisation.GetStringByID("NOPE"), "KEY NOT FOUND: NOPE");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing localisation string with ID: NOPE"));
}

TEST_F(LocalisationManagerTest, TheBundleTextReplacesTheTableAndFailuresFallBackToTheBuiltInTexts) {
    localisation.Initialize(&sources, &data, nullptr);
    LoadFromBundle(Bundle({Row("GREETING", "Bundled"), Row("NEW", "Only in the bundle")}));
    EXPECT_EQ(localisation.GetStringByID("GREETING"), "Bundled");
    EXPECT_EQ(localisation.GetStringByID("PLAIN"), "KEY NOT FOUND: PLAIN") << "replaced wholesale";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Localization Localisation remote data loaded successfully."));
    EXPECT_EQ(loads, 2);

    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    const Case failures[] = {{"missing asset", std::nullopt},
                             {"not the list form", BuiltIn({Row("GREETING", "Wrong form")})},
                             {"repeated id", Bundle({Row("GREETING", "One"), Row("GREETING", "Two")})}};
    for (const Case& c : failures) {
        SCOPED_TRACE(c.name);
        log.Clear();
        LoadFromBundle(c.text);
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "Error loading Localisation remote data: falling back to local data."));
        EXPECT_EQ(localisation.GetStringByID("GREETING"), "Hello [0], meet [1]");
        EXPECT_EQ(localisation.GetStringByID("PLAIN"), "No slots");
    }
}

TEST_F(LocalisationManagerTest, WithoutBuiltInTextsTheTableStaysAndTheErrorIsLogged) {
    sources.resources.clear();
    localisation.Initialize(&sources, &data, nullptr);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "Error loading Localisation local data: falling back to fallback localization."));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "CRITICAL ERROR - fallback localization data not found - no language to fall back to."));
    EXPECT_EQ(localisation.GetStringByID("GREETING"), "KEY NOT FOUND: GREETING");
}

TEST_F(LocalisationManagerTest, OnlyEnglishIsOffered) {
    localisation.Initialize(&sources, &data, nullptr);
    EXPECT_EQ(localisation.GetAvailableLanguages(), std::vector<std::string>{"English"});
    EXPECT_EQ(localisation.GetSystemLanguageForDropdownIndex(0), Engine::SystemLanguage::English);
    EXPECT_EQ(localisation.GetSystemLanguageForDropdownIndex(1), Engine::SystemLanguage::English);
    EXPECT_EQ(localisation.GetLanguageIndexForDropdown(Engine::SystemLanguage::French), 0);
}
