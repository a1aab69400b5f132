#pragma once
// The account file "PlayerAccountInstance.json": one indented JSON object with "UserID", "AccountID",
// "AccessToken" (always written as "") and "AccountType", then "WorldSavedHere": true once this
// installation has saved the account's world (absent before, which reads as false). The token lives in the
// device's protected credential storage under the record's UserID; a file in the older plain form (a token in
// the file) is read with that token, and the next write moves it into protected storage.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/device/ICredentialStore.h"
#include "platform/Constants.h"

namespace Tarnwick {

class AccountFile {
public:
    // The stored part of an account record. Reading overwrites only the keys the file holds.
    struct Fields {
        std::string UserID;
        std::string AccountID;
        std::optional<std::string> AccessToken;
        Constants::AccountTypes AccountType = Constants::AccountTypes::GUEST;
        bool WorldSavedHere = false;
    };

    AccountFile(std::filesystem::path path, Engine::ICredentialStore& credentials);

    const std::filesystem::path& Path() const { return _path; }
    bool Exists() const;
    // Reads the file over `fields`; false with the reason in `error` when it cannot be read or parsed
    // (then `fields` is unchanged).
    bool Read(Fields& fields, std::string& error) const;
    // Writes the file; the token goes to protected storage (or, when that refuses, is dropped with an
    // error logged: never into the file). False (logged) when the file cannot be written.
    bool Write(const Fields& fields) const;
    // Deletes the file and the token entry of the record it names; no error when either is missing.
    void Delete() const;
    // Drops the token entry of `userId`.
    void ForgetToken(const std::string& userId) const;

private:
    static std::string EntryName(const std::string& userId) { return "PlayerAccount." + userId; }

    std::filesystem::path _path;
    Engine::ICredentialStore& _credentials;
};

} // namespace Tarnwick
