#pragma once
// A persistent data folder and a resources folder in a temporary folder, the data-file key, an encryptor
// for content files as the server sends them, and the content-download switch.

#include <string>

#include "core/content/IContentDownloadSetting.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "platform/EncryptionManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tests/platform/PlatformTestDoubles.h"
#include "tools/encrypt-data/DataFileEncryptor.h"

namespace ContentTests {

// Build settings with fixed answers (build number 1, English).
using Build = PlatformTests::TestGlobalSettings;

class DownloadSetting : public Quillmere::IContentDownloadSetting {
public:
    bool downloadDLC = true;
    bool IsDLCDownloadOn() const override { return downloadDLC; }
};

struct ContentFolders {
    // The folders of the tests that run after this one in the same program.
    std::filesystem::path _persistent = Engine::AppFolders::PersistentDataPath();
    std::filesystem::path _resources = Engine::AppFolders::ResourcesPath();

    TestSupport::LogCapture log;
    TestSupport::TempDir dir;
    Tarnwick::EncryptionManager encryption{Tarnwick::EncryptionSettings{}};
    Tools::DataFileEncryptor encryptor{Tarnwick::EncryptionSettings{}.DataFileKey};
    DownloadSetting setting;

    ContentFolders() {
        Engine::AppFolders::SetPersistentDataPath(dir.Path() / "persistent");
        Engine::AppFolders::SetResourcesPath(dir.Path() / "resources");
        Engine::Files::CreateFolder(dir.Path() / "persistent");
    }
    ~ContentFolders() {
        Engine::AppFolders::SetPersistentDataPath(_persistent);
        Engine::AppFolders::SetResourcesPath(_resources);
    }
    ContentFolders(const ContentFolders&) = delete;
    ContentFolders& operator=(const ContentFolders&) = delete;

    std::string Encrypt(const std::string& plain) const { return encryptor.Encrypt(plain); }
    // A content file as the download stores it: the server's encrypted text under its exact name.
    void Store(const std::string& fileName, const std::string& plain) const {
        Engine::Files::WriteTextAtomic(dir.Path() / "persistent" / fileName, Encrypt(plain));
    }
    void Resource(const std::string& name, const std::string& text) const {
        Engine::Files::WriteTextAtomic(dir.Path() / "resources" / "Data" / (name + ".json"), text);
    }
    bool Stored(const std::string& fileName) const {
        return Engine::Files::Exists(dir.Path() / "persistent" / fileName);
    }
};

} // namespace ContentTests
