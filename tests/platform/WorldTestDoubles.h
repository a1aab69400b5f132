/*
 * Persistence and login code can run on these doubles without a game or a server: the world's
 * record is turned into JSON and read back over itself, and a test answers each HTTP request by
 * its index. Building the fixture sets the data folder, then initialises the accounts, then the
 * persistence that is given them. The record's default version, the version of a fresh world and
 * the one in the login settings are all 3, so they agree until a test changes one.
 */
#pragma once
// A small saved world with its version and flags, the holder that world persistence reaches it
// through, and a fixture with the account and persistence managers over a recording HTTP client.

#include <cstdint>
#include <memory>
#include <string>

#include "PlatformTestDoubles.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/device/ScriptedSocialLogin.h"
#include "engine/io/AppFolders.h"
#include "platform/FacebookManager.h"
#include "platform/IWorldManager.h"
#include "platform/PersistenceManager.h"
#include "platform/PlayerAccountManager.h"
#include "support/TempDir.h"

namespace PlatformTests {

struct SavedWorld {
    std::string Name = "fresh";
    int Coins = 0;
    std::int64_t SaveVersion = 3;
    bool ResetStateOnLoad = false;
    bool IsNewSave = false;
    ROOSTEL_RECORD(SavedWorld, Name, Coins, SaveVersion, ResetStateOnLoad, IsNewSave)
};

class TestWorldManager : public Tarnwick::IWorldManager<TestPublic> {
public:
    SavedWorld world;
    bool dataValid = true;
    int initialised = 0;
    std::int64_t freshVersion = 3; // the version a new world gets

    bool DataValid() const override { return dataValid; }
    void SetDataValid(bool valid) override { dataValid = valid; }
    // Replaces the whole record, so both flags return to false along with the name and coins. The
    // version is written afterwards, because the record's own default would otherwise override
    // what the test chose: with freshVersion at 2, the new world has version 2, not 3.
    void InitialiseState() override {
        ++initialised;
        world = SavedWorld{};
        world.SaveVersion = freshVersion;
        dataValid = true;
    }
    bool ResetStateOnLoad() const override { return world.ResetStateOnLoad; }
    void SetResetStateOnLoad(bool value) override { world.ResetStateOnLoad = value; }
    bool IsNewSave() const override { return world.IsNewSave; }
    void SetIsNewSave(bool value) override { world.IsNewSave = value; }
    std::string ToJson() const override { return Engine::Json::ToJson(world); }
    // Reads straight into the live world rather than a copy. The validity flag is left alone
    // whether reading succeeds or fails.
    bool FromJson(std::string_view text, std::string& error) override {
        return Engine::Json::FromJsonOverwrite(text, world, &error);
    }
    TestPublic GetGameSpecificData() const override { return TestPublic{world.Coins}; }
    std::int64_t SaveVersion() const override { return world.SaveVersion; }
    void SetSaveVersion(std::int64_t version) override { world.SaveVersion = version; }
};

using Server = Tarnwick::PlatformServer<SavedWorld, TestPublic>;
using Accounts = Tarnwick::PlayerAccountManager<SavedWorld, TestPublic>;
using Persistence = Tarnwick::PersistenceManager<SavedWorld, TestPublic>;
using Account = Tarnwick::AccountInformationInstance<TestPublic>;

inline constexpr const char* kLoginReply =
    R"({"errors":[],"userAccount":{"user_id":"u-1","account_type":6,"account_id":"acc-42","username":""},"access_token":"platform-token-1"})";

struct AccountsFixture {
    TestSupport::TempDir folder;
    // The fixture and the server share this client, so a test can inspect and answer what the
    // server sent.
    std::shared_ptr<RecordingHttpClient> http = std::make_shared<RecordingHttpClient>();
    Engine::ScriptedDeviceIdentity device;
    Server server{"https://platform.example", "roostel", http, device};
    Tarnwick::LoginSettings settings;
    Engine::ScriptedSocialLogin social;
    Tarnwick::FacebookManager facebook{social};
    Accounts accounts;
    TestWorldManager world;
    Persistence persistence;

    AccountsFixture() {
        // This path is global state, so it is set before the managers are initialised; files they
        // keep then belong to the temporary folder.
        Engine::AppFolders::SetPersistentDataPath(folder.Path());
        settings.SAVE_VERSION_SPEC = 3;
        accounts.Initialize(server, settings, facebook, device);
        persistence.Initialize(world, accounts, server, settings);
    }

    // Logs a guest in by answering its LOGIN request.
    std::shared_ptr<Account> LogInGuest() {
        auto record = std::make_shared<Account>();
        // Login must have sent its request by the time it returns, because the newest request is
        // the one answered: after two earlier requests its index is 3 - 1 = 2.
        accounts.Login(record, nullptr);
        http->Answer(http->sent.size() - 1, 200, kLoginReply);
        return record;
    }
    std::size_t Sent() const { return http->sent.size(); }
};

} // namespace PlatformTests
