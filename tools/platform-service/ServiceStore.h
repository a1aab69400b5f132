#pragma once
// What the local platform service keeps: users with their game record and hard-currency balance,
// login accounts, the devices each user logged in from, sessions, worlds, transactions, mail and error
// reports, in one SQLite database. Access tokens are kept only as their SHA-256. Safe from any thread.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/platform-service/SqliteDatabase.h"

namespace Tools {

class ServiceStore {
public:
    struct UserRow {
        std::int64_t id = 0; // the game record's id
        std::string userKey; // the service's user id (GUID text)
        std::string username;
        std::string email;
        std::int64_t createdOn = 0;
        std::int64_t updatedOn = 0;
        bool maintenance = false;
        std::string publicJson; // the game's public data as sent; "" before the first save
        bool gdprAcceptance = false;
        bool reset = false;
        std::int64_t hcBalance = 0;
        std::int64_t lastHcTransaction = 0;
    };
    struct AccountRow {
        int accountType = 0;
        std::string accountId;
        std::int64_t userId = 0;
        std::string username;
    };
    struct SessionRow {
        std::int64_t userId = 0;
        std::string deviceId;
    };
    struct MailRow {
        std::int64_t id = 0;
        std::int64_t createdOn = 0;
        std::string sender;
        std::string dataJson;
    };
    struct ErrorLogRow {
        std::optional<std::int64_t> userId;
        std::int64_t code = 0;
        std::int64_t version = 0;
        std::string build;
        std::string model;
        bool android = false;
        std::string json; // the whole report as received
    };
    enum class HcResult { Ok, OutOfSequence, Insufficient, OutOfRange };
    enum class TransactionResult { Ok, NotFound, AlreadyDone };

    // `path` is the database file; ":memory:" keeps nothing after the store goes. `maxBytes` above 0
    // caps the database's size: a write past it fails as on a full disk.
    explicit ServiceStore(const std::string& path, std::int64_t maxBytes = 0);

    // Users and accounts
    std::optional<AccountRow> FindAccount(int accountType, const std::string& accountId);
    // A new user with its first account; answers the user's id.
    std::int64_t CreateUserWithAccount(int accountType, const std::string& accountId,
                                       const std::string& username, std::int64_t now);
    // False when the account belongs to another user already.
    bool AddAccount(const AccountRow& account);
    std::vector<AccountRow> AccountsOfUser(std::int64_t userId);
    std::optional<UserRow> FindUser(std::int64_t userId);
    void UpdateUserGame(std::int64_t userId, const std::optional<std::string>& publicJson,
                        std::optional<bool> gdprAcceptance, std::int64_t now);

    // Devices and sessions. CreateSession answers the new token and ends the user's earlier sessions on
    // that device; only the token's hash is stored.
    void RegisterDevice(const std::string& deviceId, std::int64_t userId);
    std::vector<std::int64_t> UsersOfDevice(const std::string& deviceId);
    std::string CreateSession(std::int64_t userId, const std::string& deviceId, std::int64_t now);
    std::optional<SessionRow> FindSession(const std::string& token);

    // Worlds. Saves that arrive while others are written wait and go to the disk together, in one
    // transaction: a slow flush then delays each save once, not once for every save ahead of it. A save
    // returns once it is committed (on the disk for a file); one that fails throws, alone.
    void SaveWorld(std::int64_t userId, std::string_view worldJson, std::int64_t now);
    std::optional<std::string> LoadWorld(std::int64_t userId);

    // Store transactions and hard currency. A transaction confirms for its buyer until it is closed.
    TransactionResult ConfirmTransaction(std::int64_t userId, const std::string& transactionId,
                                         const std::string& sku, std::int64_t now);
    TransactionResult CloseTransaction(std::int64_t userId, const std::string& transactionId,
                                       std::int64_t now);
    // Adds `delta` (or sets the balance to `setTo`); `lastTransaction`, when given, must be the user's
    // last one. Every amount and balance fits 32 bits (OutOfRange otherwise). On success
    // `transactionId` and `balance` hold the outcome.
    HcResult ApplyHc(std::int64_t userId, std::int64_t delta, std::optional<std::int64_t> setTo,
                     std::optional<std::int64_t> lastTransaction, const std::string& what, std::int64_t now,
                     std::int64_t& transactionId, std::int64_t& balance);

    // Mail and error reports
    std::int64_t AddMail(std::int64_t userId, const std::string& sender, const std::string& dataJson,
                         std::int64_t now);
    std::vector<MailRow> UnreadMail(std::int64_t userId);
    bool MarkMailRead(std::int64_t userId, std::int64_t mailId);
    void AddErrorLog(const ErrorLogRow& log, std::int64_t now);
    std::size_t ErrorLogCount();

private:
    struct PendingSave {
        std::int64_t userId;
        std::string_view worldJson;
        std::int64_t now;
        bool done = false;
        std::exception_ptr error;
    };
    void WriteSaves(const std::vector<PendingSave*>& saves);
    void WriteSave(const PendingSave& save);

    std::mutex _mutex;
    SqliteDatabase _db;
    // The saves waiting for the thread writing the saves before them (one of their own).
    std::mutex _savesMutex;
    std::condition_variable _savesWritten;
    std::vector<PendingSave*> _pendingSaves;
    bool _writingSaves = false;
};

} // namespace Tools
