/*
 * These tests take an asset bundle manager through registering, downloading, checking, caching,
 * looking up and unloading bundles, with a scripted HTTP client in place of the network. Publish
 * makes a set of packed bundles available, the manifest then registers them with their hashes, and
 * loads finish over later frames, so tests run frames until a callback has fired. The order
 * matters: a reply replaced after the manifest was read leaves the registered hash as it was,
 * which is how bad downloads are staged. Most checks rest on four things: request counts, captured
 * log text, files in the cache folder, and a loading level that must return to 0.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/Container.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Image.h"
#include "shared/bundles/BundleFixture.h"

using Engine::LogLevel;
using Engine::TextAsset;

namespace {

// The outer keys become the bundle ids and the inner pairs are file names with their contents.
// Assets are looked up without the extension, so FontData.txt is asked for as "FontData".
const std::map<std::string, TestSupport::BundleFixture::FolderFiles> GameBundles = {
    {"textdata", {{"Localisation.json", R"({"Items":[]})"}, {"FontData.txt", "Arial"}}},
    {"music", {{"Theme.ogg", "not really ogg"}}},
};

class AssetBundleManagerTest : public TestSupport::BundleFixture {};

} // namespace

TEST_F(AssetBundleManagerTest, RegistryIgnoresCaseAndRefusesDuplicates) {
    manager->RegisterBundle("TextData", std::nullopt, 0, "https://a/{0}/textdata", true, false, true);
    // This id differs from the first only in case, so it collides with it. Ids are stored in lower
    // case, and lookups accept any case.
    manager->RegisterBundle("textdata", std::nullopt, 0, "https://other", false, false, true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Attempt to register AssetBundle (textdata) multiple times"));
    ASSERT_EQ(manager->GetRegisteredBundles().size(), 1u);
    EXPECT_EQ(manager->GetRegisteredBundles()[0]->BundleID, "textdata");
    // With the last argument true, the address is stored as given, {0} included. The registration
    // below passes false and has {0} replaced by the platform name.
    EXPECT_EQ(manager->GetRegisteredBundles()[0]->AssetURL, "https://a/{0}/textdata") << "the first one wins";
    EXPECT_TRUE(manager->IsBundleRegistered("TEXTDATA"));

    // Without https allowed the address keeps its scheme; only the platform placeholder is filled.
    manager->RegisterBundle("fruitsprites", std::nullopt, 0, "https://cdn/{0}/fruit{1}%s", true, false,
                            false);
    // The {1} and %s come through untouched, so the address is not run through a general formatter
    // that would expect more arguments.
    EXPECT_EQ(manager->GetRegisteredBundles()[1]->AssetURL, "https://cdn/Android/fruit{1}%s");

    struct Case {
        const char* path;
        const char* parent;
    };
    // A trailing slash is dropped before the last segment is removed. A path with no parent comes
    // back unchanged, "/Android" included, and backslashes count as separators too.
    for (const Case& c :
         {Case{"https://x/AssetBundles/Android/Android/", "https://x/AssetBundles/Android"},
          Case{"Android", "Android"}, Case{"/Android", "/Android"}, Case{"a\\b\\c", "a\\b"}}) {
        EXPECT_EQ(Manager::GetParentPath(c.path), c.parent) << c.path;
    }
}

TEST_F(AssetBundleManagerTest, ManifestRegistersEveryListedBundleAndReportsSuccess) {
    Publish(GameBundles);
    std::vector<bool> levels;
    manager->OnAssetLoading.Subscribe([&](bool complete) { levels.push_back(complete); });
    EXPECT_TRUE(RegisterManifest());

    const auto& registry = manager->GetRegisteredBundles();
    // The manifest is itself an entry and comes first, followed by the two bundles it lists.
    ASSERT_EQ(registry.size(), 3u);
    EXPECT_EQ(registry[0]->BundleID, "manifest");
    EXPECT_EQ(registry[1]->BundleID, "music"); // the packer lists folders in name order
    EXPECT_EQ(registry[2]->BundleID, "textdata");
    // Starts at 1 to pass over the manifest's own entry. The hash taken from the manifest is what
    // later downloads are checked against and what cached files are named by.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(registry[i]->BundleHash.has_value());
        EXPECT_TRUE(registry[i]->AutoLoadOnStartup);
        EXPECT_EQ(registry[i]->AssetURL, Url(registry[i]->BundleID));
    }
    // The manifest file carries the platform's name, not the id "manifest" under which it is
    // registered.
    EXPECT_EQ(manager->ManifestURL(), Url("Android"));
    // The level goes up while something loads, so a value other than 0 here would mean a load that
    // was never counted as ended.
    EXPECT_EQ(manager->GetAssetLoadingLevel(), 0);
    ASSERT_FALSE(levels.empty());
    // The last report must be the one for completion, since a listener that shows a loading screen
    // would otherwise keep it up.
    EXPECT_TRUE(levels.back());

    // The same manifest again: the listed bundles are warned about and kept.
    EXPECT_TRUE(RegisterManifest());
    EXPECT_EQ(manager->GetRegisteredBundles().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Attempt to register AssetBundle (music) multiple times"));
}

TEST_F(AssetBundleManagerTest, UnreachableManifestStillCompletesWithFailure) {
    // Without any response there is no HTTP status, hence the 0 in the warning below and the
    // wording "Network Error" where a 404 gives "Http Error".
    http.Unreachable(Url("Android"));
    EXPECT_FALSE(RegisterManifest());
    EXPECT_EQ(manager->GetRegisteredBundles().size(), 1u) << "only the manifest itself";
    EXPECT_EQ(manager->GetAssetLoadingLevel(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "because Network Error, StatusCode 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown failure loading AssetBundle (manifest)"));
}

TEST_F(AssetBundleManagerTest, ManifestNamesThatCouldLeaveTheirFolderAreRefused) {
    // One hash serves all four names, since no listed bundle is downloaded here and just the names
    // are judged.
    const Engine::Hash128 hash = Engine::Hash128::Of("x");
    const std::string manifest = Engine::BundleFile::Write(
        {{"AssetBundleManifest", Engine::BundleAssetKind::BundleManifest,
          Engine::AssetBundleManifest::EncodePayload(
              {{"../escape", hash}, {"a/b", hash}, {"{0}", hash}, {"ok-1.v2", hash}})}});
    // The manifest is built by hand and served at the platform address, because it has to hold
    // names that ordinary folders would not produce.
    http.Reply(Url("Android"), manifest);
    // Refusing a name does not fail the manifest. Each name is judged alone: two contain a path
    // separator, one is the address placeholder, and the fourth is still registered.
    EXPECT_TRUE(RegisterManifest());
    ASSERT_EQ(manager->GetRegisteredBundles().size(), 2u);
    // Digits, dashes and single dots inside a name are allowed.
    EXPECT_EQ(manager->GetRegisteredBundles()[1]->BundleID, "ok-1.v2");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refusing bundle name \"../escape\" from the manifest"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refusing bundle name \"a/b\" from the manifest"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refusing bundle name \"{0}\" from the manifest"));
}

TEST_F(AssetBundleManagerTest, TwoLoadsInOneFrameFetchOnceAndCallBackOnceEach) {
    Publish(GameBundles);
    ASSERT_TRUE(RegisterManifest());
    std::vector<std::string> calls;
    std::vector<bool> downloads;
    manager->OnDownloadAsset.Subscribe([&](bool started) { downloads.push_back(started); });
    manager->LoadAssetBundle("textdata", [&] { calls.push_back("first"); });
    // The second load, with its id in other case, joins the one already running instead of
    // starting another download. Both callbacks are kept and run in the order they were given.
    manager->LoadAssetBundle("TextData", [&] { calls.push_back("second"); });
    RunUntil([&] { return calls.size() == 2; });
    // The extra frames give a wrongly repeated callback time to show up before the calls are
    // compared.
    RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(http.CountRequests(Url("textdata")), 1);
    // One start and one end are reported for the pair of loads, because there was one download.
    EXPECT_EQ(downloads, (std::vector<bool>{true, false}));
    EXPECT_TRUE(manager->IsBundleLoaded("textdata"));
    EXPECT_FALSE(manager->IsBundleProcessing("textdata"));

    auto text = manager->GetAssetFromBundle<TextAsset>("TEXTDATA", "FontData");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "Arial");

    bool unknownCalled = false;
    // Cleared so that the empty log below speaks for the unknown id alone, which is passed over
    // without a warning.
    log.Clear();
    manager->LoadAssetBundle("nothing", [&] { unknownCalled = true; });
    EXPECT_TRUE(unknownCalled) << "an unknown id calls back at once";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetBundleManagerTest, FailedDownloadWarnsAndStillCallsBack) {
    Publish(GameBundles);
    ASSERT_TRUE(RegisterManifest());
    // Replaced after the manifest was read, so the bundle is properly registered and fails at its
    // own download.
    http.Reply(Url("music"), "gone", 404);
    std::vector<bool> downloads;
    manager->OnDownloadAsset.Subscribe([&](bool started) { downloads.push_back(started); });
    int progressReports = 0;
    manager->OnDownloadAssetProgress.Subscribe([&](float progress) {
        // The scripted client delivers its reply whole and reports no partial progress, so the
        // value stays at 0 while the reports still come.
        EXPECT_EQ(progress, 0.0f);
        ++progressReports;
    });
    bool called = false;
    manager->LoadAssetBundle("music", [&] { called = true; });
    RunUntil([&] { return called; });
    ASSERT_TRUE(called);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AssetBundle (music) Response Code = 404"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Unable to download Asset bundle from " + Url("music") +
                                            ", because Http Error, StatusCode 404, Error HTTP/1.1 404"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown failure loading AssetBundle (music)"));
    // The end of the download is reported after a failure too, so a listener sees matching pairs.
    EXPECT_EQ(downloads, (std::vector<bool>{true, false}));
    EXPECT_GE(progressReports, 1) << "progress each frame while the download runs";
    EXPECT_FALSE(manager->IsBundleLoaded("music"));
    EXPECT_EQ(manager->GetAssetLoadingLevel(), 0);
}

TEST_F(AssetBundleManagerTest, CachedBundleIsNotFetchedAgain) {
    Publish(GameBundles);
    ASSERT_TRUE(RegisterManifest());
    bool loaded = false;
    manager->LoadAssetBundle("music", [&] { loaded = true; });
    RunUntil([&] { return loaded; });
    // Index 1 is "music": the manifest is at 0 and the bundles follow in name order.
    const auto& definition = *manager->GetRegisteredBundles()[1];
    // The cached file sits in a folder named by the id, with the hash as its file name, so changed
    // contents with a new hash would not find the old copy.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "persistent" / "AssetBundleCache" / "music" /
                                        (definition.BundleHash->ToString() + ".bundle")));

    // Unloading frees the copy in memory but leaves the file on disk, which the next load uses:
    // the request count stays at 1.
    manager->UnloadAssetBundle("music");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Unloading Bundle music from memory"));
    loaded = false;
    manager->LoadAssetBundle("music", [&] { loaded = true; });
    RunUntil([&] { return loaded; });
    EXPECT_TRUE(manager->IsBundleLoaded("music"));
    EXPECT_EQ(http.CountRequests(Url("music")), 1);

    // Memory and disk are both emptied here. With either copy left, the load below could finish
    // without the second request it is meant to show.
    manager->UnloadAllAssetBundles();
    EXPECT_TRUE(manager->ClearCache("music"));
    loaded = false;
    manager->LoadAssetBundle("music", [&] { loaded = true; });
    RunUntil([&] { return loaded; });
    EXPECT_EQ(http.CountRequests(Url("music")), 2) << "a cleared cache downloads again";
}

TEST_F(AssetBundleManagerTest, BundleThatDiffersFromTheManifestHashFails) {
    Publish(GameBundles);
    ASSERT_TRUE(RegisterManifest());
    // The server now hands out other contents under the same name.
    auto other = Pack({{"music", {{"Theme.ogg", "another theme"}}}}, dir.Path() / "other");
    // The manifest is not read again, so the registered hash still belongs to the first contents.
    http.Reply(Url("music"), other.at("music"));
    bool called = false;
    manager->LoadAssetBundle("music", [&] { called = true; });
    RunUntil([&] { return called; });
    EXPECT_FALSE(manager->IsBundleLoaded("music"));
    // Status 200 shows that the transfer itself succeeded and that the contents were what failed.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "because Hash Mismatch, StatusCode 200"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown failure loading AssetBundle (music)"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "persistent" / "AssetBundleCache" / "music"))
        << "a mismatching bundle is not cached";
}

// Bundles loaded together: every download goes out at once, and each keeps the checks of a single
// load; the failed ones download again on the next load.
TEST_F(AssetBundleManagerTest, BundlesLoadedTogetherKeepEveryCheckAndFailuresLoadAgain) {
    // A copy is extended, so the shared table stays as the other tests expect it. The four bundles
    // are one good, one with other contents, one damaged in the cache and one missing from the
    // server.
    auto bundles = GameBundles;
    bundles["ambience"] = {{"Wind.ogg", "wind"}};
    bundles["effects"] = {{"Pop.ogg", "pop"}};
    Publish(bundles);
    ASSERT_TRUE(RegisterManifest());
    // The same contents are packed once more so that the right replies can be put back later. They
    // must give the hashes already registered, or the second load would fail its check as well.
    const auto served = Pack(bundles, dir.Path() / "good");
    http.Reply(Url("music"),
               Pack({{"music", {{"Theme.ogg", "another theme"}}}}, dir.Path() / "other").at("music"));
    http.Reply(Url("effects"), "gone", 404);
    const std::string damaged = "damaged on disk";
    // Takes the hash from the registry rather than from the packed data, so the cache is asked
    // with the same key the manager uses. An unregistered id throws instead of giving a wrong
    // hash.
    const auto hashOf = [&](std::string_view id) {
        for (const auto& definition : manager->GetRegisteredBundles()) {
            if (definition->BundleID == id) return *definition->BundleHash;
        }
        throw std::logic_error("not registered");
    };
    // The id and hash are right but the contents are not, so finding a file under the expected
    // name is not enough: the manager has to check what is in it.
    Engine::BundleCaches::Store("ambience", hashOf("ambience"), damaged);
    // A copy in the cache that is not the damaged one.
    const auto cached = [&](const char* id) {
        auto copy = Engine::BundleCaches::Find(id, hashOf(id));
        // A plain check for existence would count the damaged file itself, and "ambience" would
        // pass without having been downloaded again.
        return copy && *copy != damaged;
    };
    // Six ids lead to four downloads: "TEXTDATA" repeats the first in other case and "nothing" is
    // not registered.
    const std::vector<std::string> ids = {"textdata", "music", "ambience", "effects", "TEXTDATA", "nothing"};

    int completions = 0;
    // Replies are held back so that the count below shows what was sent before any answer came.
    // Sending the bundles one after another would give 2 requests at that point, not 5.
    http.holding = true;
    host.StartRoutine(manager->LoadAssetBundlesRoutine(ids, [&] { ++completions; }));
    // No frame has run yet, so starting the routine already sends everything. That includes
    // "ambience", whose damaged copy is found in this first step.
    EXPECT_EQ(http.requests.size(), 5u) << "the manifest, then four bundles at once";
    http.Release();
    RunUntil([&] { return completions > 0; });
    RunFrames(2);
    // The group completes once, although two of its members failed and one id was unknown.
    EXPECT_EQ(completions, 1);
    struct Case {
        const char* id;
        bool loaded;
        const char* logged;
    };
    // Each row pairs a bundle with its expected state and the log text that explains it;
    // "textdata" has no text to look for because nothing went wrong with it.
    for (const Case& c :
         {Case{"textdata", true, nullptr}, Case{"music", false, "because Hash Mismatch, StatusCode 200"},
          Case{"ambience", true, "AssetBundle (ambience) cached copy is damaged; downloading again"},
          Case{"effects", false, "because Http Error, StatusCode 404"}}) {
        EXPECT_EQ(manager->IsBundleLoaded(c.id), c.loaded) << c.id;
        // Being loaded and being cached go together: a failed download leaves no file, and the
        // damaged copy has been replaced by a good one.
        EXPECT_EQ(cached(c.id), c.loaded) << c.id << ": only a checked bundle is cached";
        EXPECT_EQ(http.CountRequests(Url(c.id)), 1) << c.id;
        if (c.logged) {
            EXPECT_TRUE(log.AnyContains(c.logged)) << c.id;
        }
        EXPECT_FALSE(manager->IsBundleProcessing(c.id)) << c.id;
    }
    EXPECT_EQ(manager->GetAssetLoadingLevel(), 0);

    // The server mended: the next load fetches only what failed.
    http.Reply(Url("music"), served.at("music"));
    http.Reply(Url("effects"), served.at("effects"));
    // The same six ids are asked for again. Bundles already in memory are not fetched, which the
    // counts below confirm: 1 + 1 = 2 requests for "music" and "effects", still 1 for the others.
    host.StartRoutine(manager->LoadAssetBundlesRoutine(ids, [&] { ++completions; }));
    // The counter carries over from the first group, so 2 means this group has completed.
    RunUntil([&] { return completions == 2; });
    for (const char* id : {"textdata", "music", "ambience", "effects"}) {
        EXPECT_TRUE(manager->IsBundleLoaded(id)) << id;
        EXPECT_TRUE(cached(id)) << id;
    }
    EXPECT_EQ(http.CountRequests(Url("music")), 2);
    EXPECT_EQ(http.CountRequests(Url("effects")), 2);
    EXPECT_EQ(http.CountRequests(Url("textdata")), 1);
    EXPECT_EQ(http.CountRequests(Url("ambience")), 1);
}

// A scene change stops the loads under way; the routine waiting for them still ends, once.
TEST_F(AssetBundleManagerTest, SceneChangeDuringLoadsTogetherEndsTheirWait) {
    Publish(GameBundles);
    ASSERT_TRUE(RegisterManifest());
    int completions = 0;
    // With the replies held, both loads are certain to be unfinished when the scene goes.
    http.holding = true;
    host.StartRoutine(manager->LoadAssetBundlesRoutine({"textdata", "music"}, [&] { ++completions; }));
    EXPECT_TRUE(manager->IsBundleProcessing("music"));
    auto& registry = Engine::SceneRegistry::Instance();
    // The old scene is taken before the switch, since GetActiveScene would return the new one
    // afterwards. The new scene is made active first, so there is an active scene when the old one
    // is unloaded.
    Engine::Scene& old = registry.GetActiveScene();
    registry.SetActiveScene(registry.CreateScene("Next"));
    registry.UnloadScene(old);
    // The replies come after their loads were stopped and must change nothing.
    http.Release();
    RunFrames(3);
    // Completion here says that the wait is over, not that it succeeded: "music" is still not
    // loaded.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(manager->IsBundleLoaded("music"));
    EXPECT_FALSE(manager->IsBundleProcessing("music"));
    EXPECT_EQ(manager->GetAssetLoadingLevel(), 0);
}

TEST_F(AssetBundleManagerTest, SceneChangeDuringALoadLeavesNothingWedged) {
    Publish(GameBundles);
    ASSERT_TRUE(RegisterManifest());
    bool stoppedCallback = false;
    manager->LoadAssetBundle("textdata", [&] { stoppedCallback = true; });
    // Sending has put the reply on the main-thread queue, and no drain has happened yet, so the
    // load is still under way here.
    EXPECT_TRUE(manager->IsBundleProcessing("textdata"));
    EXPECT_GT(manager->GetAssetLoadingLevel(), 0);

    // The host object goes with the old scene.
    auto& registry = Engine::SceneRegistry::Instance();
    Engine::Scene& old = registry.GetActiveScene();
    registry.SetActiveScene(registry.CreateScene("Next"));
    registry.UnloadScene(old);
    RunFrames(2);
    EXPECT_FALSE(stoppedCallback) << "a stopped routine never calls back";
    // The stopped routine never reached its own end, so this state has to be put right some other
    // way. If the bundle stayed marked as processing, a later load could wait for a routine that
    // no longer exists.
    EXPECT_FALSE(manager->IsBundleProcessing("textdata"));
    EXPECT_EQ(manager->GetAssetLoadingLevel(), 0);

    bool loaded = false;
    // A fresh load of the same bundle proves the point: it starts anew instead of joining the
    // stopped one.
    manager->LoadAssetBundle("textdata", [&] { loaded = true; });
    RunUntil([&] { return loaded; });
    EXPECT_TRUE(manager->IsBundleLoaded("textdata"));
}

TEST_F(AssetBundleManagerTest, UnloadAfterUseWaitsForTheLastPendingRequest) {
    Publish(GameBundles);
    // Registered by hand so that the second flag can be set, which has the bundle unloaded after
    // use. The lookup test below leaves it clear, and its bundle stays in memory across many
    // lookups.
    manager->RegisterBundle("textdata", std::nullopt, 0, Url("textdata"), false, true, true);
    std::vector<std::string> answers;
    auto collect = [&](std::shared_ptr<const TextAsset> asset) {
        answers.push_back(asset ? asset->GetText() : "none");
    };
    manager->GetAssetFromBundleAsync<TextAsset>("textdata", "FontData", collect);
    // Two requests wait for one download. Unloading right after the first answer would leave the
    // second with "none".
    manager->GetAssetFromBundleAsync<TextAsset>("textdata", "FontData", collect);
    RunUntil([&] { return answers.size() == 2; });
    EXPECT_EQ(answers, (std::vector<std::string>{"Arial", "Arial"}));
    EXPECT_EQ(http.CountRequests(Url("textdata")), 1);
    EXPECT_FALSE(manager->IsBundleLoaded("textdata")) << "unloaded once both were answered";

    // A synchronous lookup with nothing pending unloads at once.
    bool loaded = false;
    // Loading alone does not count as use: the bundle stays in memory until the lookup below takes
    // an asset from it.
    manager->LoadAssetBundle("textdata", [&] { loaded = true; });
    RunUntil([&] { return loaded; });
    ASSERT_TRUE(manager->GetAssetFromBundle<TextAsset>("textdata", "Localisation"));
    EXPECT_FALSE(manager->IsBundleLoaded("textdata"));
}

TEST_F(AssetBundleManagerTest, LookupsWarnAboutWhatIsMissing) {
    // A folder ending in .spriteatlas becomes an atlas asset holding the images inside it, while
    // Bath.png is a sprite of its own. The different sizes let the test tell which image came
    // back.
    Publish({{"uisprites", {{"Icons.spriteatlas/Star.png", Png(3, 2)}, {"Bath.png", Png(1, 1)}}}});
    manager->RegisterBundle("uisprites", std::nullopt, 0, Url("uisprites"), false, false, true);
    // A direct lookup does not start a load; it warns and returns null.
    EXPECT_EQ(manager->GetAssetFromBundle<Engine::Sprite>("uisprites", "Bath"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "Attempt to access Asset \"Bath\" from BundleID uisprites, but bundle wasn't loaded"));
    bool loaded = false;
    manager->LoadAssetBundle("uisprites", [&] { loaded = true; });
    RunUntil([&] { return loaded; });

    log.Clear();
    // The third argument silences the warning; the same lookup without it logs one.
    EXPECT_EQ(manager->GetAssetFromBundle<Engine::Sprite>("uisprites", "Missing", true), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(manager->GetAssetFromBundle<Engine::Sprite>("uisprites", "Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Asset \"Missing\" not found in BundleID uisprites"));
    // The name exists but belongs to a sprite, so the warning names the type instead of saying
    // that the asset was not found.
    EXPECT_EQ(manager->GetAssetFromBundle<TextAsset>("uisprites", "Bath"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Unable to find asset named Bath with type = Engine.TextAsset"));

    auto star = manager->GetSpriteFromAtlas("uisprites", "Icons", "Star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->GetRect(), Engine::Rect(0, 0, 3, 2));
    log.Clear();
    // A missing atlas gives two warnings, one from the lookup of the atlas and one naming the
    // sprite that was wanted from it.
    EXPECT_EQ(manager->GetSpriteFromAtlas("uisprites", "Nope", "Star"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Asset \"Nope\" not found in BundleID uisprites"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to find SpriteAtlas Nope for Sprite (Star)"));
    EXPECT_EQ(manager->GetSpriteFromAtlas("uisprites", "Icons", "Moon"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to find Sprite (Moon) in SpriteAtlas Icons"));

    Engine::Image* image = Engine::SceneObject::Create("Icon")->AddComponent<Engine::Image>();
    manager->GetSpriteFromAtlasIntoImage("uisprites", "Icons", "Star", *image);
    EXPECT_EQ(image->GetSprite(), star);
    // The image already shows the star from the call above, so a null sprite here means it was
    // cleared and not merely left unset.
    manager->GetSpriteFromAtlasIntoImage("uisprites", "Icons", "Moon", *image);
    EXPECT_EQ(image->GetSprite(), nullptr) << "a missing sprite clears the image";

    std::size_t count = 0;
    // The bundle is in memory already, so the callback runs before the call returns and the count
    // can be read without running a frame.
    manager->GetAllAssetsFromBundleAsync<Engine::Sprite>("uisprites",
                                                         [&](auto assets) { count = assets.size(); });
    EXPECT_EQ(count, 1u) << "the atlas is not a sprite";
}

TEST_F(AssetBundleManagerTest, AssetRequestWaitsForARunningManifestRegistration) {
    Publish(GameBundles);
    bool registered = false;
    // The registration is started but not finished, so "textdata" is still unknown when the
    // request below is made.
    host.StartRoutine(manager->RegisterBundleManifestFromUrl(
        "https://content.test/AssetBundles/[BUILD_TARGET]/[BUILD_TARGET]", true,
        [&](bool ok) { registered = ok; }, true));
    std::string answer;
    manager->GetAssetFromBundleAsync<TextAsset>(
        "textdata", "FontData",
        [&](std::shared_ptr<const TextAsset> asset) { answer = asset ? asset->GetText() : "none"; });
    // An empty answer means the callback has not run. Had the request given up on the unknown id,
    // it would have been "none".
    EXPECT_EQ(answer, "");
    RunUntil([&] { return registered && !answer.empty(); });
    EXPECT_TRUE(registered);
    EXPECT_EQ(answer, "Arial");
    // Nobody asked for this bundle; the registration loaded it because manifest entries are marked
    // to load on startup.
    EXPECT_TRUE(manager->IsBundleLoaded("music")) << "auto-load bundles were loaded";
}

TEST_F(AssetBundleManagerTest, ManagerGoingMidLoadStopsItsRoutines) {
    Publish(GameBundles);
    ASSERT_TRUE(RegisterManifest());
    bool called = false;
    manager->LoadAssetBundle("music", [&] { called = true; });
    // The manager is destroyed while the download's reply is still queued. Its routine must stop
    // with it, or the reply would resume code that uses a destroyed object.
    manager.reset();
    RunFrames(3); // the reply arrives for nobody
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AssetBundleManager disposed.  Unloading AssetBundles"));
}

TEST_F(AssetBundleManagerTest, TheContainerBuildsAndInjectsIt) {
    Engine::Container project("Project");
    project.BindInstance<Engine::IHttpClient>(http);
    // The client is bound before Start, because an eager single is built there and needs it by
    // then.
    project.BindSingle<Manager>().Eager();
    project.Start();
    Manager& bound = project.Resolve<Manager>();
    // The replies go into the client that was bound to the container, so the manager built there
    // can reach them although the fixture did not create it.
    Publish(GameBundles);
    bound.RegisterBundle("music", std::nullopt, 0, Url("music"), false, false, true);
    bool loaded = false;
    bound.LoadAssetBundle("music", [&] { loaded = true; });
    RunUntil([&] { return loaded; });
    EXPECT_TRUE(bound.IsBundleLoaded("music")) << "downloaded through the injected client";
}
