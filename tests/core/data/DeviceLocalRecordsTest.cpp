/*
 * Tests how the local save and the settings behave on disk: a first write, reading back, an absent
 * file, an unreadable one, and a stored version or flag that makes the data invalid. The fixture
 * points the persistent data path at a temporary folder, and the records and the path getters then
 * meet there. A test puts raw text in place with Write or saves a record, then looks at the return
 * values, the fields, the files and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/data/GameConstants.h"
#include "core/data/LocalSaveInstance.h"
#include "core/data/SettingsData.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Quillmere;
using Engine::LogLevel;

namespace {

class DeviceLocalRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is state of the whole process, so the old value is read before it is replaced;
        // TearDown needs it to leave later tests undisturbed.
        _previous = Engine::AppFolders::PersistentDataPath();
        Engine::AppFolders::SetPersistentDataPath(dir.Path());
    }
    void TearDown() override { Engine::AppFolders::SetPersistentDataPath(_previous); }

    static void Write(const std::filesystem::path& path, std::string_view text) {
        // ASSERT_TRUE returns from this helper alone, so after a failed write the test is marked
        // as failed but its body still runs on.
        ASSERT_TRUE(Engine::Files::WriteTextAtomic(path, text));
    }
    int FilesInFolder() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            ++count;
        return count;
    }

    TestSupport::TempDir dir;
    TestSupport::LogCapture log;

private:
    std::filesystem::path _previous;
};

std::shared_ptr<SavedPhotoInstance> Photo(const char* fullId) {
    auto photo = std::make_shared<SavedPhotoInstance>();
    photo->FullID = fullId;
    return photo;
}

} // namespace

TEST_F(DeviceLocalRecords, LocalSaveWritesVersionOneAndReadsBack) {
    LocalSaveInstance save;
    save.SavedPhotoInstanceProvider.AddInstance(Photo("photo 1"));
    ASSERT_TRUE(save.SaveState());
    auto text = Engine::Files::ReadText(GameConstants::GetLocalSavePath());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"SaveVersion\": 1"), std::string::npos); // indented
    LocalSaveInstance loaded;
    EXPECT_TRUE(loaded.LoadState());
    EXPECT_NE(loaded.SavedPhotoInstanceProvider.GetInstanceByFullID("photo 1"), nullptr);
    // Writing the loaded record again must give the same text, so a stored value that reading
    // drops or alters shows up here without a check of its own.
    EXPECT_EQ(Engine::Json::ToJson(loaded, true), *text);
}

TEST_F(DeviceLocalRecords, LocalSaveBelowVersionOneIsInvalidAndRefusesToSave) {
    Write(GameConstants::GetLocalSavePath(), R"({"SaveVersion":0})");
    LocalSaveInstance save;
    EXPECT_FALSE(save.LoadState());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Save data version (0) less than required version (1), resetting data"));
    // The failed load leaves this instance unable to save, so it cannot write over the file it
    // refused.
    EXPECT_FALSE(save.SaveState());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Data invalid, save disabled!"));
}

TEST_F(DeviceLocalRecords, MissingFilesLeaveTheRecordsAlone) {
    LocalSaveInstance save;
    // Set away from the valid state on purpose: a load that reset the record would turn it back to
    // true.
    save.DataValid = false;
    EXPECT_FALSE(save.LoadState());
    EXPECT_FALSE(save.DataValid);
    SettingsData settings;
    settings.MusicVolumeValue = 0.3f;
    EXPECT_FALSE(settings.LoadState());
    EXPECT_FLOAT_EQ(settings.MusicVolumeValue, 0.3f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SettingsInstance.json data file doesn't exist"));
}

TEST_F(DeviceLocalRecords, CorruptFilesAreKeptAsideAndSavingGoesOn) {
    for (const auto& path : {GameConstants::GetLocalSavePath(), GameConstants::GetSettingsSavePath()}) {
        Write(path, "{ not json");
    }
    LocalSaveInstance save;
    EXPECT_FALSE(save.LoadState());
    // Unlike a version that is too low, unreadable text leaves the record valid, which is why the
    // save below succeeds.
    EXPECT_TRUE(save.DataValid);
    save.SavedPhotoInstanceProvider.AddInstance(Photo("after the fault"));
    EXPECT_TRUE(save.SaveState());

    SettingsData settings;
    // 0.1 differs from the default 0.8, so the check after the load can tell a reset from a value
    // left alone.
    settings.MusicVolumeValue = 0.1f;
    EXPECT_FALSE(settings.LoadState());
    EXPECT_FLOAT_EQ(settings.MusicVolumeValue, 0.8f); // defaults again
    EXPECT_TRUE(settings.SaveState());

    EXPECT_EQ(FilesInFolder(), 4); // the two new files and the two bad ones kept aside
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Kept the unreadable file"));
    LocalSaveInstance reloaded;
    EXPECT_TRUE(reloaded.LoadState());
    EXPECT_NE(reloaded.SavedPhotoInstanceProvider.GetInstanceByFullID("after the fault"), nullptr);
}

TEST_F(DeviceLocalRecords, SettingsKeepMissingKeysAndHonourAStoredInvalidFlag) {
    Write(GameConstants::GetSettingsSavePath(), R"({"EnableARMode":true})");
    SettingsData settings;
    EXPECT_TRUE(settings.LoadState());
    EXPECT_TRUE(settings.EnableARMode);
    EXPECT_FLOAT_EQ(settings.MusicVolumeValue, 0.8f);
    EXPECT_TRUE(settings.SaveState());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Saved state to "));
    auto text = Engine::Files::ReadText(GameConstants::GetSettingsSavePath());
    EXPECT_NE(text->find("\"MusicVolumeValue\": 0.8"), std::string::npos);

    // One object meets a stored false and then a stored true: the flag in the file decides whether
    // saving works, and loading valid text afterwards brings saving back.
    Write(GameConstants::GetSettingsSavePath(), R"({"DataValid":false})");
    EXPECT_FALSE(settings.LoadState());
    EXPECT_FALSE(settings.SaveState());
    Write(GameConstants::GetSettingsSavePath(), R"({"DataValid":true})");
    EXPECT_TRUE(settings.LoadState());
    EXPECT_TRUE(settings.SaveState());
}
