#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/ContentFileNames.h"
#include "core/content/ContentFixture.h"
#include "core/content/DLCManager.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/io/Crypto.h"
#include "engine/io/IHttpClient.h"
#include "platform/IGlobalSettings.h"
#include "shared/extensions/JsonHelper.h"

using namespace Quillmere;
using Engine::LogLevel;

namespace {

// Answers by URL at once (404 for anything unknown) and records what was asked.
class ContentServer : public Engine::IHttpClient {
public:
    std::map<std::string, std::string> files; // URL -> body
    std::vector<std::string> requests;

    void Send(Engine::HttpRequest request, Completion onComplete) override {
        requests.push_back(request.url);
        Engine::HttpResponse response;
        auto found = files.find(request.url);
        response.statusCode = found == files.end() ? 404 : 200;
        response.success = found != files.end();
        if (response.success) response.body = found->second;
        onComplete(std::move(response));
    }
};

struct Fixture {
    ContentTests::ContentFolders folders;
    std::shared_ptr<ContentServer> server = std::make_shared<ContentServer>();
    ContentTests::Build build;
    Engine::ScriptedDeviceIdentity device;
    Tarnwick::PlatformSettingsManager settings;
    UDataManager data;
    DLCManager dlc;
    std::vector<DLCManager::ErrorEventArgs> manifestErrors, fileErrors;
    int done = 0;

    explicit Fixture(const std::string& dlcUrl = "https://cdn.test/content/") {
        settings.Initialize(build, device);
        Tarnwick::PlatformSettingsData platform;
        platform.dlc_url = dlcUrl;
        platform.settings.dlcVersionsiOS = {{1.0f, "v7"}};
        platform.settings.dlcVersionsAndroid = {{1.0f, "v7"}};
        settings.Data = platform;
        data.Initialise(&folders.encryption, &folders.setting);
        dlc.Initialize(&data, &settings, server.get());
        dlc.OnRetrieveManifestError.Subscribe(
            [this](DLCManager&, const DLCManager::ErrorEventArgs& e) { manifestErrors.push_back(e); });
        dlc.OnRetrieveFileError.Subscribe(
            [this](DLCManager&, const DLCManager::ErrorEventArgs& e) { fileErrors.push_back(e); });
    }

    static std::string Url(const std::string& name) { return "https://cdn.test/content/v7/" + name; }
    // Serves the files (name -> plain text) encrypted, with a manifest listing them in order.
    void Publish(const std::vector<std::pair<std::string, std::string>>& plainFiles,
                 bool upperCaseDigests = false) {
        std::vector<ManifestItemData> items;
        for (const auto& [name, plain] : plainFiles) {
            ManifestItemData item;
            item.id = item.file = name;
            item.type = "json";
            item.md5 = Engine::Crypto::Md5Hex(plain);
            if (upperCaseDigests) {
                for (char& c : item.md5)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            items.push_back(item);
            server->files[Url(name + ".json")] = folders.Encrypt(plain);
        }
        server->files[Url("_manifest.json")] =
            folders.Encrypt(Tarnwick::Extensions::JsonHelper::ToJson(items));
    }
    void Pass(bool forceAll = false) {
        dlc.RetrieveManifestAndRequiredDLC(forceAll, [this] { ++done; });
    }
};

} // namespace

TEST(DLCManager, DownloadsOutOfDateFilesLastEntryFirstAndStoresThemEncrypted) {
    Fixture f;
    f.Publish({{"A", R"({"a":1})"}, {"B", R"({"b":2})"}, {"C", R"({"c":3})"}});
    f.folders.Store("B.json", R"({"b":"old"})");
    f.Pass();

    EXPECT_EQ(f.server->requests,
              (std::vector<std::string>{Fixture::Url("_manifest.json"), Fixture::Url("C.json"),
                                        Fixture::Url("B.json"), Fixture::Url("A.json")}));
    EXPECT_EQ(f.done, 1);
    EXPECT_EQ(f.dlc.TotalFilesToDownload(), 3);
    EXPECT_TRUE(f.manifestErrors.empty());
    EXPECT_TRUE(f.fileErrors.empty());
    EXPECT_EQ(f.data.LoadAndDecryptRawFromFile("B"), R"({"b":2})");
    EXPECT_EQ(Engine::Files::ReadText(f.folders.dir.Path() / "persistent" / "B.json"),
              f.server->files[Fixture::Url("B.json")])
        << "stored as received";
    EXPECT_TRUE(f.folders.log.Contains(LogLevel::Info, "Downloading C.json"));
}

TEST(DLCManager, NothingIsRequestedWhenEveryStoredFileMatchesWhateverTheDigestsCase) {
    for (bool upperCase : {false, true}) {
        SCOPED_TRACE(upperCase ? "upper-case digests" : "lower-case digests");
        Fixture f;
        f.Publish({{"A", R"({"a":1})"}, {"B", R"({"b":2})"}}, upperCase);
        f.folders.Store("A.json", R"({"a":1})");
        f.folders.Store("B.json", R"({"b":2})");
        f.Pass();
        EXPECT_EQ(f.server->requests, std::vector<std::string>{Fixture::Url("_manifest.json")});
        EXPECT_EQ(f.done, 1);

        // Forcing downloads every entry again.
        f.Pass(true);
        EXPECT_EQ(f.server->requests.size(), 4u);
        EXPECT_EQ(f.done, 2);
        EXPECT_TRUE(f.fileErrors.empty());
    }
}

TEST(DLCManager, AMismatchRaisesTheFileErrorWithTheActionThatResumesThePass) {
    Fixture f;
    f.Publish({{"A", R"({"a":1})"}, {"B", R"({"b":2})"}});
    f.server->files[Fixture::Url("B.json")] = f.folders.Encrypt(R"({"b":"tampered"})");
    f.Pass();

    ASSERT_EQ(f.fileErrors.size(), 1u);
    ASSERT_TRUE(f.fileErrors[0].Item.has_value());
    EXPECT_EQ(f.fileErrors[0].Item->file, "B");
    EXPECT_EQ(f.done, 0);
    EXPECT_EQ(f.dlc.Remaining(), 1) << "A is still to come";
    EXPECT_EQ(f.server->requests.size(), 2u) << "the pass stops at the failure";

    // The error policy's answer: put the entry back and continue with the interrupted action.
    f.server->files[Fixture::Url("B.json")] = f.folders.Encrypt(R"({"b":2})");
    f.dlc.AddFileToRetrievalStack(*f.fileErrors[0].Item);
    f.dlc.RetrieveRequiredDLC(false, f.fileErrors[0].InterruptedAction);
    EXPECT_EQ(f.done, 1);
    EXPECT_EQ(f.data.LoadAndDecryptRawFromFile("A"), R"({"a":1})");

    // A file the server does not have fails the same way.
    f.server->files.erase(Fixture::Url("A.json"));
    f.Pass(true);
    ASSERT_EQ(f.fileErrors.size(), 2u);
    EXPECT_EQ(f.fileErrors[1].Item->file, "A");
}

TEST(DLCManager, ManifestFailuresRaiseTheManifestErrorWithoutAnItem) {
    struct Case {
        const char* name;
        const char* dlcUrl;
        std::function<void(Fixture&)> prepare;
        std::size_t requests;
    };
    const Case cases[] = {
        {"not served", "https://cdn.test/content/", [](Fixture&) {}, 1},
        {"does not decrypt", "https://cdn.test/content/",
         [](Fixture& f) { f.server->files[Fixture::Url("_manifest.json")] = R"({"Items":[]})"; }, 1},
        {"plain http to another machine", "http://cdn.test/content/", [](Fixture& f) { f.Publish({}); }, 0},
        {"no end point", "", [](Fixture& f) { f.Publish({}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.dlcUrl);
        c.prepare(f);
        f.Pass();
        ASSERT_EQ(f.manifestErrors.size(), 1u);
        EXPECT_FALSE(f.manifestErrors[0].Item.has_value());
        EXPECT_EQ(f.server->requests.size(), c.requests);
        EXPECT_EQ(f.done, 0);
        f.manifestErrors[0].InterruptedAction();
        EXPECT_EQ(f.done, 1) << "the interrupted action is the pass's completion";
    }
}

TEST(DLCManager, EntriesThatCouldNameAFileElsewhereAreNeverRequested) {
    Fixture f;
    std::vector<ManifestItemData> items(3);
    items[0].id = items[0].file = "../../escape";
    items[1].id = items[1].file = "sub/MasterData";
    items[2].id = items[2].file = "MasterData";
    for (auto& item : items)
        item.type = "json";
    items[2].md5 = Engine::Crypto::Md5Hex("{}");
    f.server->files[Fixture::Url("_manifest.json")] =
        f.folders.Encrypt(Tarnwick::Extensions::JsonHelper::ToJson(items));
    f.server->files[Fixture::Url("MasterData.json")] = f.folders.Encrypt("{}");
    f.Pass();

    EXPECT_EQ(f.server->requests,
              (std::vector<std::string>{Fixture::Url("_manifest.json"), Fixture::Url("MasterData.json")}));
    EXPECT_EQ(f.done, 1);
    EXPECT_TRUE(f.folders.log.Contains(LogLevel::Warning, "Content manifest entry \"../../escape\" skipped"));
    EXPECT_FALSE(Engine::Files::Exists(f.folders.dir.Path() / "escape.json"));
}

TEST(ContentFileNames, EndPointsAndEncodedNames) {
    struct EndPoint {
        const char* url;
        bool allowed;
    };
    for (const EndPoint& c :
         {EndPoint{"https://cdn.test/content/v7", true},
          EndPoint{"http://127.0.0.1:8080/content/latest", true}, EndPoint{"http://localhost/content", true},
          EndPoint{"http://[::1]:90/c", true}, EndPoint{"http://127.10.0.1", true},
          EndPoint{"http://cdn.test/content", false}, EndPoint{"http://127.0.0.1.cdn.test/content", false},
          EndPoint{"http://127.0.0.1@cdn.test/", false}, EndPoint{"http://localhost.cdn.test/", false},
          EndPoint{"http://localhost:80@cdn.test/", false}, EndPoint{"http://[::1]:90@cdn.test/c", false},
          EndPoint{"http://127.0.0.1:8080@cdn.test", false}, EndPoint{"http://127.0.0.1/a@b", true},
          EndPoint{"ftp://127.0.0.1/", false}, EndPoint{"https://", false}, EndPoint{"", false}}) {
        EXPECT_EQ(ContentFileNames::IsAllowedEndPoint(c.url), c.allowed) << c.url;
    }
    EXPECT_EQ(ContentFileNames::PercentEncode("Master Data/\xC3\xBC.json"), "Master%20Data%2F%C3%BC.json");
    EXPECT_EQ(ContentFileNames::PercentEncode("_manifest-1.json"), "_manifest-1.json");
}
