/*
 * Checks that a credential store kept in a folder hides names and values on disk, can be reopened
 * by a second store on the same folder, and refuses an altered entry or a key file that others can
 * read. The store tests use a temporary folder and look at the raw files as well as at the store's
 * answers. The last test calls the AES-256-GCM functions directly: opening needs the same key and
 * associated data that sealed the text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/device/DesktopCredentialStore.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Engine::DesktopCredentialStore;

// Every file below `folder` whose bytes contain `text`.
int FilesHolding(const std::filesystem::path& folder, const std::string& text) {
    int count = 0;
    // Searches file contents and not file names, and finds the text only where it stands as plain
    // bytes.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && Engine::Files::ReadText(entry.path())->find(text) != std::string::npos)
            ++count;
    return count;
}

TEST(DesktopCredentialStore, EntriesAreSealedUnderAPrivateKeyAndSurviveANewStore) {
    TestSupport::TempDir folder;
    DesktopCredentialStore store(folder.Path());
    EXPECT_FALSE(store.Load("PlayerAccount.a"));
    ASSERT_TRUE(store.Store("PlayerAccount.a", "token-aaaa-1111"));
    ASSERT_TRUE(store.Store("PlayerAccount.b", "token-bbbb-2222"));
    EXPECT_EQ(FilesHolding(folder.Path(), "token-aaaa"), 0);
    EXPECT_EQ(FilesHolding(folder.Path(), "PlayerAccount"), 0);
    struct stat info {};
    ASSERT_EQ(::stat(store.KeyPath().c_str(), &info), 0);
    // st_mode also carries the file type, so the mask keeps just the permission bits; 0600 is read
    // and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    DesktopCredentialStore again(folder.Path()); // a restart
    EXPECT_EQ(again.Load("PlayerAccount.a"), "token-aaaa-1111");
    EXPECT_EQ(again.Load("PlayerAccount.b"), "token-bbbb-2222");
    ASSERT_TRUE(again.Store("PlayerAccount.a", "token-new"));
    // The first store must return what the second one wrote, so it may not answer from a value
    // remembered from its own earlier Store.
    EXPECT_EQ(store.Load("PlayerAccount.a"), "token-new");
    EXPECT_TRUE(again.Remove("PlayerAccount.a"));
    EXPECT_FALSE(store.Load("PlayerAccount.a"));
    EXPECT_TRUE(again.Remove("PlayerAccount.a")); // gone already
}

TEST(DesktopCredentialStore, AKeyOthersCanReadOrAChangedEntryIsNeverUsed) {
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    DesktopCredentialStore store(folder.Path());
    ASSERT_TRUE(store.Store("name", "secret-value"));

    // A changed byte in the entry fails the tag.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "credentials")) {
        // The entry is Base64 text. The bit is flipped in the decoded bytes and the result encoded
        // again, so the file still decodes and the refusal has to come from authentication.
        auto sealed = Engine::Crypto::Base64Decode(*Engine::Files::ReadText(entry.path()));
        ASSERT_TRUE(sealed);
        (*sealed)[sealed->size() / 2] ^= 1;
        Engine::Files::WriteTextAtomic(entry.path(), Engine::Crypto::Base64Encode(*sealed));
    }
    EXPECT_FALSE(store.Load("name"));

    // Mode 0644 lets group and others read the key. The same store object has already used this
    // key, so the permissions have to be looked at on later calls too, for storing as well as
    // loading.
    ASSERT_EQ(::chmod(store.KeyPath().c_str(), 0644), 0);
    EXPECT_FALSE(store.Store("name", "secret-value"));
    EXPECT_FALSE(store.Load("name"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "can be read by others"));
    EXPECT_FALSE(log.AnyContains("secret-value"));
    EXPECT_EQ(FilesHolding(folder.Path(), "secret-value"), 0);
}

TEST(Crypto, Aes256GcmOpensOnlyWithTheSameKeyAndAssociatedData) {
    // AES-256 takes a 32-byte key; the 16-byte key further down is refused rather than padded or
    // used as a shorter AES key.
    const std::string key(32, 'k');
    auto sealed = Engine::Crypto::Aes256GcmSeal(key, "plain text", "entry-a");
    ASSERT_TRUE(sealed);
    EXPECT_NE(Engine::Crypto::Aes256GcmSeal(key, "plain text", "entry-a"), sealed); // a fresh nonce each time
    EXPECT_EQ(Engine::Crypto::Aes256GcmOpen(key, *sealed, "entry-a"), "plain text");
    EXPECT_FALSE(Engine::Crypto::Aes256GcmOpen(key, *sealed, "entry-b"));
    EXPECT_FALSE(Engine::Crypto::Aes256GcmOpen(std::string(32, 'x'), *sealed, "entry-a"));
    EXPECT_FALSE(Engine::Crypto::Aes256GcmOpen(key, sealed->substr(0, 20), "entry-a"));
    EXPECT_FALSE(Engine::Crypto::Aes256GcmSeal(std::string(16, 'k'), "plain text"));
    // An empty plaintext opens to a present but empty string, which callers must tell apart from
    // the missing value that means failure.
    EXPECT_EQ(Engine::Crypto::Aes256GcmOpen(key, *Engine::Crypto::Aes256GcmSeal(key, ""), ""), "");
}

} // namespace
