/*
 * Loads and stores an account record that is split in two: plain fields in a JSON file, the access
 * token in the credential store. The UserID joins the halves, because the token's entry name is
 * built from it, so it must be known before a token can be loaded or removed. Reading works on a
 * copy and hands it over only when every check has passed.
 */
#include "platform/AccountFile.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace Tarnwick {

AccountFile::AccountFile(std::filesystem::path path, Engine::ICredentialStore& credentials)
    : _path(std::move(path)), _credentials(credentials) {}

bool AccountFile::Exists() const {
    return Engine::Files::Exists(_path);
}

bool AccountFile::Read(Fields& fields, std::string& error) const {
    auto text = Engine::Files::ReadText(_path);
    if (!text) {
        error = "cannot read " + _path.string();
        return false;
    }
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = _path.filename().string() + " is not a JSON object";
        return false;
    }
    Fields read = fields;
    // False means only a value of the wrong type. A missing or null key counts as success and
    // leaves the target as it was.
    auto readText = [&](const char* key, std::string& into) {
        auto it = json.find(key);
        if (it == json.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        into = it->get<std::string>();
        return true;
    };
    std::string token;
    bool ok = readText("UserID", read.UserID) && readText("AccountID", read.AccountID) &&
              readText("AccessToken", token);
    // Once a check has failed, the later keys are skipped. Unlike the text fields, a null here is
    // a wrong type and fails the read.
    if (auto it = json.find("AccountType"); ok && it != json.end()) {
        ok = it->is_number_integer();
        if (ok) read.AccountType = static_cast<Constants::AccountTypes>(it->get<int>());
    }
    if (auto it = json.find("WorldSavedHere"); ok && it != json.end()) {
        ok = it->is_boolean();
        if (ok) read.WorldSavedHere = it->get<bool>();
    }
    if (!ok) {
        error = _path.filename().string() + " has a value of the wrong type";
        return false;
    }
    if (!token.empty()) {
        read.AccessToken = token; // the older plain form
    } else if (!read.UserID.empty()) {
        // When the store has no entry, the token the caller passed in stays.
        if (auto stored = _credentials.Load(EntryName(read.UserID))) read.AccessToken = *stored;
    }
    fields = std::move(read);
    return true;
}

bool AccountFile::Write(const Fields& fields) const {
    const std::string entry = EntryName(fields.UserID);
    if (fields.AccessToken && !fields.AccessToken->empty()) {
        if (!_credentials.Store(entry, *fields.AccessToken))
            Engine::Log::Error(
                "The access token cannot be kept in protected storage; the next start logs in anew");
    } else {
        // A record without a token also clears the entry, so an earlier token cannot come back at
        // the next read.
        _credentials.Remove(entry);
    }
    nlohmann::ordered_json json;
    json["UserID"] = fields.UserID;
    json["AccountID"] = fields.AccountID;
    json["AccessToken"] = "";
    json["AccountType"] = static_cast<int>(fields.AccountType);
    if (fields.WorldSavedHere) json["WorldSavedHere"] = true;
    return Engine::Files::WriteTextAtomic(_path, json.dump(2));
}

void AccountFile::Delete() const {
    Fields fields;
    std::string error;
    // The file is read before it is deleted, since only its UserID tells which token entry to
    // drop.
    if (Exists() && Read(fields, error) && !fields.UserID.empty()) ForgetToken(fields.UserID);
    Engine::Files::Delete(_path);
}

void AccountFile::ForgetToken(const std::string& userId) const {
    _credentials.Remove(EntryName(userId));
}

} // namespace Tarnwick
