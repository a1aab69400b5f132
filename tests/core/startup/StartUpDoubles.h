#pragma once
// Test doubles for the start-up's login, persistence and content sides: they answer at once and write
// what they are asked into a journal that the tests compare.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/startup/IContentDownload.h"
#include "core/startup/ILoginFlow.h"
#include "core/startup/IWorldPersistence.h"

namespace StartUpTests {

using Quillmere::DeviceAccount;
using Journal = std::vector<std::string>;

// The login, persistence and content sides of the start-up, answering at once and writing what they
// are asked into one journal with the start-up's events.
struct StartUpDoubles : Quillmere::ILoginFlow, Quillmere::IWorldPersistence, Quillmere::IContentDownload {
    using Action = std::function<void()>;
    Journal* journal = nullptr;
    bool loggedIn = false;
    bool storedAccount = false;
    std::optional<std::vector<DeviceAccount>> deviceAccounts =
        std::vector<DeviceAccount>{}; // none: listing fails
    std::optional<bool> privacyAccepted = false;
    bool downloadDLC = false;
    Action pendingDownload; // the content download answers when the test says
    std::vector<std::pair<std::int32_t, Action>> upgrades;

    void Note(std::string entry) { journal->push_back(std::move(entry)); }

    bool LoggedIn() const override { return loggedIn; }
    bool LoadLocalAccountInformation() override { return storedAccount; }
    void LoginStoredAccount(Action done) override {
        Note("LoginStoredAccount");
        done();
    }
    void LoginNewUser(Action done) override {
        Note("LoginNewUser");
        done();
    }
    void LoginFacebook(Action done) override {
        Note("LoginFacebook");
        done();
    }
    void RecoverAccount(const DeviceAccount& account, Action done) override {
        Note("RecoverAccount " + account.userAccount.account_id);
        done();
    }
    void LogOut() override { Note("LogOut"); }
    void GetAccountsRegisteredToDevice(std::function<void(const std::vector<DeviceAccount>&)> listed,
                                       Action failed) override {
        Note("GetAccountsRegisteredToDevice");
        if (deviceAccounts) {
            listed(*deviceAccounts);
        } else {
            failed();
        }
    }
    void SaveLocalAccountInformation() override { Note("SaveLocalAccountInformation"); }
    std::optional<bool> PrivacyTermsAccepted() const override { return privacyAccepted; }
    void AcceptPrivacyTerms() override { Note("AcceptPrivacyTerms"); }

    void LoadGame(Action done) override {
        Note("LoadGame");
        done();
    }
    void SaveGame(Action done) override {
        Note("SaveGame");
        done();
    }
    void SaveUserGame() override { Note("SaveUserGame"); }
    void AddUpgradeSaveFunction(std::int32_t version, Action upgrade) override {
        upgrades.emplace_back(version, std::move(upgrade));
    }

    bool DownloadDLC() const override { return downloadDLC; }
    void RetrieveManifestAndRequiredDLC(bool forceAll, Action done) override {
        Note(forceAll ? "RetrieveManifest(all)" : "RetrieveManifest");
        pendingDownload = std::move(done);
    }
};

} // namespace StartUpTests
