/*
 * Exercises AssetManager and FontManager against small bundles that the fixture publishes, and in
 * one test against the bundles of the real build. SetUp publishes and registers the bundles and
 * hands the bundle manager to a new AssetManager; the tests then make asynchronous requests and
 * run frames until callbacks have filled their local variables. Test sprites carry their origin in
 * their width, which SpritePng writes and SourceOf reads back, so a test can check the route a
 * request took and not just that something came. Request counts and log messages cover what the
 * callbacks can't show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/content/AssetManager.h"
#include "core/content/FontManager.h"
#include "engine/io/PngCodec.h"
#include "shared/bundles/BundleFixture.h"
#include "shared/extensions/JsonHelper.h"

using namespace Quillmere;
using Engine::LogLevel;

namespace {

// Every sprite's width tells the bundle it was packed in, so an answer shows where the request went.
const std::vector<std::string> SpriteSources = {"itemsprites", "birdsprites",    "accessorysprites",
                                                "uisprites",   "generalsprites", "resources"};

// The width is the position in SpriteSources plus one, since the first source would otherwise give
// an image of width 0. "birdsprites" is at index 1 and gives a 2x1 image. The name must be in the
// list: an unknown one gives width 7, which SourceOf can't map back.
std::string SpritePng(const std::string& source) {
    const auto at = std::find(SpriteSources.begin(), SpriteSources.end(), source) - SpriteSources.begin();
    auto bytes = Engine::PngCodec::Encode(Engine::RgbaImage(static_cast<int>(at) + 1, 1));
    return std::string(bytes->begin(), bytes->end());
}

// Undoes SpritePng: width 2 becomes index 1, "birdsprites". A width beyond the list makes at()
// throw rather than name a wrong source. A null sprite becomes the text "null", so that a callback
// with no sprite differs from no callback.
std::string SourceOf(const std::shared_ptr<const Engine::Sprite>& sprite) {
    if (!sprite) return "null";
    return SpriteSources.at(static_cast<std::size_t>(sprite->GetRect().width) - 1);
}

// The outer key is the bundle and the inner key the file in it. The gaps matter as much as the
// entries: tests rely on there being no _C999 in itemsprites and no Icon_Kingfishers in
// generalsprites.
std::map<std::string, TestSupport::BundleFixture::FolderFiles> Bundles() {
    return {
        {"itemsprites",
         {{"_BC.png", SpritePng("itemsprites")},
          {"_XP.png", SpritePng("itemsprites")},
          {"_C004.png", SpritePng("itemsprites")},
          {"_SC.png", SpritePng("itemsprites")}}},
        {"birdsprites",
         {{"_B001.png", SpritePng("birdsprites")},
          {"_V001.png", SpritePng("birdsprites")},
          {"_F007.png", SpritePng("birdsprites")}}},
        {"accessorysprites", {{"_X018.png", SpritePng("accessorysprites")}}},
        {"uisprites", {{"_I_attention_bath.png", SpritePng("uisprites")}}},
        {"generalsprites", {{"Icon_Parrots.png", SpritePng("generalsprites")}}},
        {"textdata", {{"Localisation.json", R"({"Items":[]})"}}},
        {"music", {{"Silence.wav", "RIFF"}}},
        {"ambience", {{"Silence.wav", "RIFF"}}},
        {"birdsounds", {{"Silence.wav", "RIFF"}}},
        {"effects", {{"Silence.wav", "RIFF"}}},
        {"birdmaterials", {{"_B099.mat.json", "{}"}}},
        {"fonts", {{"Fancy.ttf", "fancy font"}, {"Fancy SDF.ttf", "fancy sdf"}}},
    };
}

class AssetManagerTest : public TestSupport::BundleFixture {
protected:
    // The order counts: the bundles must be published before their manifest can be registered, and
    // the catalogue is set up on a manager that already knows them. The resources path points into
    // the test's own folder, so a test can place built-in files there.
    void SetUp() override {
        BundleFixture::SetUp();
        Engine::AppFolders::SetResourcesPath(dir.Path() / "resources");
        Publish(Bundles());
        ASSERT_TRUE(RegisterManifest());
        assets = std::make_unique<AssetManager>();
        assets->InitialiseCatalogue(*manager);
    }
    // The asset manager was given a reference to the fixture's bundle manager, so it goes before
    // the base class tears down. The saved paths are put back last, so they are what remains
    // afterwards.
    void TearDown() override {
        assets.reset();
        BundleFixture::TearDown();
        Engine::AppFolders::SetResourcesPath(_resources);
        Engine::AppFolders::SetStreamingAssetsPath(_streaming);
        Engine::AppFolders::SetPersistentDataPath(_persistent);
    }

    // The answer to one sprite request once the frames have run: none when no callback came.
    std::optional<std::string> SpriteFrom(const std::string& id) {
        // Three outcomes stay apart: a source name, "null" for a callback without a sprite, and an
        // empty optional when RunUntil gives up with no callback.
        std::optional<std::string> answer;
        assets->GetSpriteByIDAsync(
            id, [&](std::shared_ptr<const Engine::Sprite> sprite) { answer = SourceOf(sprite); });
        RunUntil([&] { return answer.has_value(); });
        return answer;
    }

    std::unique_ptr<AssetManager> assets;

private:
    // The folders of the tests that run after this one in the same program.
    std::filesystem::path _resources = Engine::AppFolders::ResourcesPath();
    // These initialisers run while the fixture object is constructed, ahead of SetUp, so they hold
    // the paths from before SetUp changes them.
    std::filesystem::path _streaming = Engine::AppFolders::StreamingAssetsPath();
    std::filesystem::path _persistent = Engine::AppFolders::PersistentDataPath();
};

} // namespace

// The pairs sit close together on purpose: _B001 is a bird but _BC an item, and _X018 an accessory
// but _XP an item, so the first letter alone can't decide the route.
TEST_F(AssetManagerTest, SpritesAreRequestedFromTheBundleTheirIdRoutesTo) {
    struct Case {
        const char* id;
        const char* bundle;
    };
    for (const Case& c :
         {Case{"_B001", "birdsprites"}, Case{"_BC", "itemsprites"}, Case{"_XP", "itemsprites"},
          Case{"_X018", "accessorysprites"}, Case{"_V001", "birdsprites"}, Case{"_F007", "birdsprites"},
          Case{"_I_attention_bath", "uisprites"}, Case{"_C004", "itemsprites"}, Case{"_SC", "itemsprites"},
          Case{"Icon_Parrots", "generalsprites"}}) {
        // The first check covers the routing rule by itself, the second the whole request through
        // to the loaded image. An empty optional equals no bundle name, so an unanswered request
        // fails here too.
        EXPECT_EQ(AssetManager::SpriteBundleForID(c.id), c.bundle) << c.id;
        EXPECT_EQ(SpriteFrom(c.id), c.bundle) << c.id;
    }
    // The empty item ids make no request and never answer.
    const auto requests = http.requests.size();
    for (const char* id : {"", "-"}) {
        EXPECT_FALSE(AssetManager::SpriteBundleForID(id).has_value());
        EXPECT_FALSE(SpriteFrom(id).has_value()) << '"' << id << '"';
    }
    // The count was taken after the routed requests had finished, so any growth could only come
    // from the two empty ids.
    EXPECT_EQ(http.requests.size(), requests);
    // A missing sprite answers null after the bundle manager's warning.
    EXPECT_EQ(SpriteFrom("_C999"), "null");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Asset \"_C999\" not found in BundleID itemsprites"));
}

TEST_F(AssetManagerTest, GeneralSpritesFallBackToTheBuiltInResources) {
    // generalsprites lacks this icon, so only the resources folder can supply it. Its width is 6,
    // for index 5 in SpriteSources.
    Engine::Files::WriteTextAtomic(dir.Path() / "resources" / "Icon_Kingfishers.png", SpritePng("resources"));
    EXPECT_EQ(SpriteFrom("Icon_Kingfishers"), "resources");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded Icon_Kingfishers from resources instead, remember to "
                                             "move it to GeneralSprites at some point"));
    EXPECT_FALSE(SpriteFrom("Icon_Nowhere").has_value()) << "found nowhere: no callback";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Couldn't find Icon_Nowhere in resources either..."));
}

// One callback receives all three sprites, and the missing _C999 keeps its place as a null entry
// instead of shortening the list or holding back the answer.
TEST_F(AssetManagerTest, SeveralSpritesAnswerOnceWithEveryAnswer) {
    std::vector<std::vector<std::string>> answers;
    assets->GetSpritesByIDAsync({"_B001", "_C004", "_C999"},
                                [&](std::vector<std::shared_ptr<const Engine::Sprite>> sprites) {
                                    std::vector<std::string> bytes;
                                    for (const auto& sprite : sprites)
                                        bytes.push_back(SourceOf(sprite));
                                    // Sorted so that the check doesn't depend on the order in
                                    // which the loads finish.
                                    std::sort(bytes.begin(), bytes.end());
                                    answers.push_back(bytes);
                                });
    // A fixed number of frames rather than RunUntil: stopping at the first answer would hide a
    // second call of the callback.
    RunFrames(20);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (std::vector<std::string>{"birdsprites", "itemsprites", "null"}));
}

// _B003 is a parrot, but _B003a must not match on its first characters and gets the small bird
// icon, as do an unlisted number and the empty id.
TEST_F(AssetManagerTest, BirdFamilyIconsCompareTheWholeNumber) {
    struct Case {
        const char* bird;
        const char* icon;
    };
    for (const Case& c :
         {Case{"_B003", "Icon_Parrots"}, Case{"_B031", "Icon_Parrots"}, Case{"_B003a", "Icon_SmallBirds"},
          Case{"_B012", "Icon_Kingfishers"}, Case{"_B027", "Icon_Kingfishers"},
          Case{"_B001", "Icon_SmallBirds"}, Case{"", "Icon_SmallBirds"}}) {
        EXPECT_EQ(AssetManager::BirdIconIDForBirdID(c.bird), c.icon) << c.bird;
    }
}

TEST_F(AssetManagerTest, OnlyTheFirstInitializeLoadsAndASecondDoesNotWaitForIt) {
    bool firstDone = false, secondDone = false;
    // The lambda captures nothing and takes references, which the coroutine keeps while suspended.
    // The manager and the flag must therefore outlive the run.
    auto run = [](AssetManager& a, bool& flag) -> Engine::Routine {
        co_await a.Initialize();
        flag = true;
    };
    const std::vector<std::string> preloaded = {"textdata", "music",       "ambience", "birdsounds",
                                                "effects",  "itemsprites", "uisprites"};
    // Set before the first routine starts, so that no reply can arrive and the requests can be
    // counted while all are still open.
    http.holding = true;
    host.StartRoutine(run(*assets, firstDone));
    for (const auto& bundle : preloaded)
        EXPECT_EQ(http.CountRequests(Url(bundle)), 1) << bundle << ": every download goes out at once";
    // The first call is still waiting for its downloads here, so the second can finish within one
    // frame only by returning without them.
    host.StartRoutine(run(*assets, secondDone));
    RunFrames(1);
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(firstDone) << "no reply yet";
    http.Release();
    RunFrames(1);
    EXPECT_TRUE(firstDone) << "the replies of one frame end the preload";
    for (const auto& bundle : preloaded)
        EXPECT_TRUE(manager->IsBundleLoaded(bundle)) << bundle;
    // birdmaterials is not in the preloaded list: Initialize can complete before it has loaded, so
    // it gets its own wait.
    RunUntil([&] { return manager->IsBundleLoaded("birdmaterials"); });
    EXPECT_TRUE(manager->IsBundleLoaded("birdmaterials")) << "warmed up";
}

// Covers the ways a font can arrive: a table row naming the built-in font, a row naming a bundled
// font, a type without a row, and an empty table.
TEST_F(AssetManagerTest, FontsComeFromTheTableWithTheBuiltInFontAsTheFallback) {
    DataManager data;
    FontManager fonts;
    fonts.Initialise(nullptr, &data, assets.get());
    auto row = [](const char* id, const char* language, const char* type) {
        FontData font;
        font.id = id;
        font.Language = language;
        font.FontType = type;
        return font;
    };
    // The French rows are decoys. Body is Arial in English and Fancy in French, so the answer
    // shows whether the language was compared as well as the type.
    data.FontDataDB.SetItems({row("Arial", "English", "Body"), row("Fancy", "English", "Header"),
                              row("Fancy", "French", "Body"), row("Fancy SDF", "English", "TMP"),
                              row("Fancy SDF", "French", "TMP")});

    // GetTMFont doesn't wait: the first call returns null and starts the load, and a later call
    // returns the font once frames have run.
    EXPECT_EQ(fonts.GetTMFont("Fancy SDF"), nullptr) << "asked for, not arrived";
    RunFrames(5);
    auto sdf = fonts.GetTMFont("Fancy SDF");
    ASSERT_NE(sdf, nullptr);
    EXPECT_EQ(sdf->GetBytes(), "fancy sdf");

    std::vector<std::string> answers;
    auto record = [&](FontManager::Font font) { answers.push_back(font ? font->GetName() : "null"); };
    fonts.GetFontAsync("Body", record);
    EXPECT_EQ(answers, std::vector<std::string>{"Arial.ttf"}) << "the built-in font answers in the same call";
    fonts.GetFontAsync("Footer", record);
    EXPECT_EQ(answers.back(), "Arial.ttf") << "a type without a row must not leave its text waiting";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No Footer font for English; using the built-in font"));
    fonts.GetFontAsync("Header", record);
    // Body and Footer have already answered in their own calls, so the third entry is the Header
    // font, which has to be loaded from its bundle.
    RunUntil([&] { return answers.size() == 3; });
    EXPECT_EQ(answers.back(), "Fancy");

    // No font table at all (a missing or bad "FontData"): texts still get the built-in font.
    DataManager empty;
    FontManager bare;
    bare.Initialise(nullptr, &empty, assets.get());
    bare.GetFontAsync("Body", record);
    EXPECT_EQ(answers.back(), "Arial.ttf");
}

// The bundles the build packed answer every sprite the game asks for by the ids of its master data.
TEST_F(AssetManagerTest, TheBuiltBundlesHoldASpriteForEveryIdTheGameAsksFor) {
    // Replaces the fixture's bundles with the built ones. The manager registered the small
    // manifest in SetUp, so it is reset before it registers this one.
    Engine::AppFolders::SetStreamingAssetsPath(std::filesystem::path(ROOSTEL_BINARY_DIR) / "content" /
                                               "AssetBundles" / "Android");
    manager->ResetManager();
    bool registered = false;
    host.StartRoutine(manager->RegisterBundleManifestFromStreamingAssets(
        false, [&](bool ok) { registered = ok; }, true));
    RunUntil([&] { return registered; });
    ASSERT_TRUE(registered);

    DataManager data;
    auto master = Engine::Files::ReadText(std::filesystem::path(ROOSTEL_SOURCE_DIR) /
                                          "assets/resources/Data/MasterData.json");
    ASSERT_TRUE(master && data.LoadMasterDataFromText(*master));
    // A set, because ids repeat: _B003 and _B031 both give Icon_Parrots. The wait below compares
    // the number of answers with the number of ids, which works only if each id is counted once.
    std::set<std::string> ids = {"_XP", "_SC", "_BC", "_HC", "_NC", "_EC"};
    for (const auto& [furniture, icon] : data.FURNITURE_ICONS)
        ids.insert(icon);
    for (const auto& bird : data.GetAllBirds()) {
        ids.insert(bird.id);
        ids.insert(AssetManager::BirdIconIDForBirdID(bird.id));
        for (const auto& icon : data.GetActivityIconsForBirdID(bird.id))
            ids.insert(icon);
    }
    for (const auto* item : data.GetMarketableItems())
        ids.insert(item->id);
    for (const auto& accessory : data.GetAccessories())
        ids.insert(accessory.id);
    for (const auto& vip : data.GetVIPData())
        ids.insert(vip.id);

    std::map<std::string, std::string> answers;
    for (const auto& id : ids) {
        // Each callback keeps its own copy of the id to file its answer under. An id that never
        // gets a callback leaves no entry, and the check below then reads an empty string and
        // names that id.
        assets->GetSpriteByIDAsync(id, [&answers, id](std::shared_ptr<const Engine::Sprite> sprite) {
            answers[id] = sprite ? "ok" : "null";
        });
    }
    std::optional<std::string> localisation, material;
    // Missing text becomes an empty string, so the wait can end and the parsing check at the end
    // reports the failure.
    assets->GetTextAssetAsync("Localisation",
                              [&](std::optional<std::string> text) { localisation = text.value_or(""); });
    assets->GetMaterialByMatNameAsync(
        "_B099", [&](std::shared_ptr<const Engine::Material> m) { material = m ? "ok" : "null"; });
    RunUntil([&] { return answers.size() == ids.size() && localisation && material; }, 100);
    for (const auto& id : ids)
        EXPECT_EQ(answers[id], "ok") << id;
    EXPECT_EQ(material, "ok");
    ASSERT_TRUE(localisation.has_value());
    EXPECT_FALSE(Tarnwick::Extensions::JsonHelper::FromJson<LocalisationData>(*localisation).empty());
}

// Requests for a sprite whose load is under way join it: one load (one warning for a missing sprite),
// every callback answered in the order asked; a request after the answer loads again.
TEST_F(AssetManagerTest, RequestsForOneSpriteInFlightShareItsLoad) {
    std::map<std::string, std::vector<std::string>> answers;
    std::size_t answered = 0;
    for (const char* who : {"first", "second", "third"}) {
        // The two ids alternate, so loads of a present and a missing sprite are open together.
        // Three callers times two ids make the six answers awaited below.
        for (const std::string id : {"_B001", "_C999"}) {
            assets->GetSpriteByIDAsync(id, [&, id, who](std::shared_ptr<const Engine::Sprite> sprite) {
                answers[id].push_back(std::string(who) + " " + SourceOf(sprite));
                ++answered;
            });
        }
    }
    RunUntil([&] { return answered == 6; });
    EXPECT_EQ(answers["_B001"],
              (std::vector<std::string>{"first birdsprites", "second birdsprites", "third birdsprites"}));
    EXPECT_EQ(answers["_C999"], (std::vector<std::string>{"first null", "second null", "third null"}));
    // Counts the exact message, since a check that the log contains it couldn't tell one load from
    // three.
    const auto missing = [&] {
        const auto warnings = log.Messages(LogLevel::Warning);
        return std::count(warnings.begin(), warnings.end(),
                          "Asset \"_C999\" not found in BundleID itemsprites");
    };
    EXPECT_EQ(missing(), 1);
    // The shared load has ended, so this request starts its own and brings the count to two. A
    // null answer is not remembered.
    EXPECT_EQ(SpriteFrom("_C999"), "null");
    EXPECT_EQ(missing(), 2);
}
