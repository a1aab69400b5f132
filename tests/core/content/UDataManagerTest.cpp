/*
 * Runs a UDataManager over the fixture's own folders and checks which copy of a blob it hands out,
 * what it writes to the log and which file names it accepts. The tests put files into the resource
 * or persistent folder, call the manager, then look at the returned optional and at the captured
 * log. A download is read only after the setting is on and a manifest naming the blob has been
 * stored and then loaded, in that order. The last test puts the manager beneath a DataManager to
 * show that the same path feeds the master data.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/content/ContentFixture.h"
#include "core/content/UDataManager.h"
#include "core/data/DataManager.h"
#include "shared/extensions/JsonHelper.h"

using namespace Quillmere;
using Engine::LogLevel;

namespace {

// One field is enough here: its value says which copy was read, "resource" or "file".
struct Blob {
    std::string from;
    ROOSTEL_RECORD(Blob, from)
};

std::string Manifest(const std::vector<ManifestItemData>& items) {
    return Tarnwick::Extensions::JsonHelper::ToJson(items);
}

// The id is copied from the file name before that string is moved away; swapping the two lines
// would leave the id to a moved-from string.
ManifestItemData Entry(std::string file, std::string type = "json", std::string md5 = "") {
    ManifestItemData item;
    item.id = file;
    item.file = std::move(file);
    item.type = std::move(type);
    item.md5 = std::move(md5);
    return item;
}

// The manager is handed pointers into the folders, so the folders are declared first and are
// destroyed after it.
struct UDataManagerTest : ::testing::Test {
    ContentTests::ContentFolders folders;
    UDataManager data;

    void SetUp() override { data.Initialise(&folders.encryption, &folders.setting); }
};

} // namespace

TEST_F(UDataManagerTest, EachBlobIsReadFromTheDownloadOnlyWhenSwitchedOnAndListed) {
    enum class Stored { Absent, Good, Garbled };
    struct Case {
        bool download;
        bool listed;
        Stored stored;
        const char* expected; // "" when nothing is read
    };
    const Case cases[] = {
        {false, true, Stored::Good, "resource"}, // switched off: the stored copy is never looked at
        {false, false, Stored::Absent, "resource"},
        {true, false, Stored::Good, "resource"}, // not listed
        {true, true, Stored::Good, "file"},
        {true, true, Stored::Absent, ""},  // listed but missing: no second try from the resources
        {true, true, Stored::Garbled, ""}, // listed but does not decrypt
    };
    // Written once and left in place for all rows, so a row that expects nothing also proves that
    // the resource copy was not used as a fallback.
    folders.Resource("Blob", R"({"from":"resource"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("download ") + (c.download ? "on" : "off") + ", listed " +
                     (c.listed ? "yes" : "no") + ", stored " + std::to_string(static_cast<int>(c.stored)));
        folders.setting.downloadDLC = c.download;
        // An unlisted row still gets a manifest that loads, naming "Other", so it tests the lookup
        // of the name and not the lack of a manifest.
        folders.Store("_manifest.json", Manifest({Entry(c.listed ? "Blob" : "Other")}));
        ASSERT_TRUE(data.LoadDLCManifest());
        // The rows share one folder, so the copy left by the row before must go first. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(folders.dir.Path() / "persistent" / "Blob.json");
        if (c.stored == Stored::Good) folders.Store("Blob.json", R"({"from":"file"})");
        // This bypasses Store and writes plain text, which gives the decryption something it
        // cannot read.
        if (c.stored == Stored::Garbled)
            Engine::Files::WriteTextAtomic(folders.dir.Path() / "persistent" / "Blob.json", "xnot encrypted");

        // Both loaders are asked, so the typed and the text form have to choose the same copy.
        auto blob = data.LoadDataBlob<Blob>("Blob");
        auto text = data.LoadDataBlobText("Blob");
        if (*c.expected == '\0') {
            EXPECT_FALSE(blob.has_value());
            EXPECT_FALSE(text.has_value());
        } else {
            ASSERT_TRUE(blob.has_value());
            EXPECT_EQ(blob->from, c.expected);
            // Puts the JSON together again around the expected word, such as {"from":"file"}, so
            // the text must come back byte for byte.
            EXPECT_EQ(text, std::string(R"({"from":")") + c.expected + "\"}");
        }
    }
    // The log gathers messages over all rows; these three belong to the good, the absent and the
    // garbled copy of a listed blob.
    EXPECT_TRUE(folders.log.Contains(LogLevel::Info, "Blob loaded from persistent data path."));
    EXPECT_TRUE(folders.log.Contains(LogLevel::Info, "File does not exist at "));
    EXPECT_TRUE(folders.log.Contains(LogLevel::Error, "Error decrypting file contents: Blob"));
}

TEST_F(UDataManagerTest, TheDecryptedTextNeverReachesTheLog) {
    folders.Store("Secret.json", R"({"from":"hidden-marker-7f3a"})");
    auto blob = data.LoadDataBlobFromFile<Blob>("Secret");
    ASSERT_TRUE(blob.has_value());
    EXPECT_EQ(blob->from, "hidden-marker-7f3a");
    EXPECT_FALSE(folders.log.AnyContains("hidden-marker-7f3a"));
    // The size counts the whole JSON text: 8 characters up to the colon, 20 for the quoted marker
    // and 1 for the closing brace.
    EXPECT_TRUE(folders.log.Contains(LogLevel::Info, "Secret: 29 bytes decrypted"));

    // A parse failure logs what went wrong, still without the text.
    folders.Store("Secret.json", R"({"from": 12, "x": "hidden-marker-7f3a"})");
    EXPECT_FALSE(data.LoadDataBlobFromFile<Blob>("Secret").has_value());
    EXPECT_TRUE(folders.log.Contains(LogLevel::Error, "Error loading Secret data blob:"));
    EXPECT_FALSE(folders.log.AnyContains("hidden-marker-7f3a"));
}

TEST_F(UDataManagerTest, ManifestKeepsOnlyEntriesThatNamePlainJsonFiles) {
    EXPECT_FALSE(data.ManifestContains("MasterData")) << "the fresh manager lists nothing";

    // One entry is acceptable. The others fail on a parent step, a subfolder, a type other than
    // json, and a type that carries a path of its own.
    folders.Store("_manifest.json",
                  Manifest({Entry("MasterData"), Entry("../escape"), Entry("sub/MasterData"),
                            Entry("Notes", "txt"), Entry("Tables", "json/../../x")}));
    ASSERT_TRUE(data.LoadDLCManifest());
    ASSERT_EQ(data.DLCManifestItems.GetAllItems().size(), 1u);
    EXPECT_TRUE(data.ManifestContains("MasterData"));
    EXPECT_FALSE(data.ManifestContains("masterdata")) << "exact, case-sensitive";
    EXPECT_FALSE(data.ManifestContains("../escape"));
    EXPECT_TRUE(folders.log.Contains(LogLevel::Warning, "Content manifest entry \"../escape\" skipped"));
    EXPECT_TRUE(folders.log.Contains(LogLevel::Warning, "Content manifest entry \"Notes\" skipped"));

    // A manifest that does not read leaves none: nothing is listed.
    folders.Store("_manifest.json", R"({"Things":[]})");
    EXPECT_FALSE(data.LoadDLCManifest());
    EXPECT_FALSE(data.HasManifest());
    EXPECT_FALSE(data.ManifestContains("MasterData"));
}

TEST_F(UDataManagerTest, StoredFilesStayInsideThePersistentFolder) {
    EXPECT_TRUE(data.SaveDLCToFile("MasterData.json", "cipher"));
    EXPECT_EQ(Engine::Files::ReadText(folders.dir.Path() / "persistent" / "MasterData.json"), "cipher");
    // A second save under the same name replaces the content and does not append to it.
    EXPECT_TRUE(data.SaveDLCToFile("MasterData.json", "replaced"));
    EXPECT_EQ(Engine::Files::ReadText(folders.dir.Path() / "persistent" / "MasterData.json"), "replaced");

    // A parent step, a subfolder, a backslash, an absolute path and an empty name are refused
    // alike for writing and for reading.
    for (const char* name :
         {"../outside.json", "sub/inner.json", "..\\outside.json", "/tmp/absolute.json", ""}) {
        EXPECT_FALSE(data.SaveDLCToFile(name, "x")) << name;
        EXPECT_FALSE(data.LoadRawFromFile(name).has_value()) << name;
    }
    // From the persistent folder, "../outside.json" would land here, one level up.
    EXPECT_FALSE(Engine::Files::Exists(folders.dir.Path() / "outside.json"));
    EXPECT_TRUE(folders.log.Contains(LogLevel::Error, "Error writing to file: ../outside.json"));
}

TEST_F(UDataManagerTest, ResourcesAsListKeepTheConstructorDefaults) {
    // The JSON leaves out the list of rows, which must then stay empty as constructed, while the
    // version is taken over.
    folders.Resource("Localisation", R"({"jsonVersion": 4})");
    auto list = data.LoadDataBlobFromResourcesAsList<LocalisationDataList>("Localisation");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->jsonVersion, 4);
    EXPECT_TRUE(list->LocalisationData.empty());

    EXPECT_FALSE(data.LoadDataBlobFromResources<Blob>("Missing").has_value());
    folders.Resource("Broken", "{not json");
    EXPECT_FALSE(data.LoadDataBlobFromResourcesAsList<Blob>("Broken").has_value());
    EXPECT_TRUE(folders.log.Contains(LogLevel::Error, "Error loading Broken data blob:"));
}

TEST_F(UDataManagerTest, DataManagerReadsTheDownloadedMasterDataThroughTheSeam) {
    folders.setting.downloadDLC = true;
    folders.Store("_manifest.json", Manifest({Entry("MasterData")}));
    ASSERT_TRUE(data.LoadDLCManifest());
    // Stored after the manifest was loaded: the file itself is needed only when the blob is read.
    // The version 77 shows that the value came from this file.
    folders.Store("MasterData.json", R"({"jsonVersion": 77})");
    DataManager manager;
    manager.Initialise(nullptr, &data);
    EXPECT_TRUE(manager.LoadMasterData());
    EXPECT_EQ(manager.MasterData.jsonVersion, 77);
}
