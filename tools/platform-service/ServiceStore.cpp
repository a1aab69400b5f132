/*
 * Keeps the service's users, linked accounts, devices, sessions, worlds, purchases, balances, mail
 * and error logs in one SQLite database. The public methods run under one mutex held from first
 * query to last write, so a lookup followed by an insert, or an insert followed by reading its row
 * id, cannot be interleaved with another thread's call. Steps that must succeed together are also
 * wrapped in a database transaction. World saves take an extra path: callers queue them under a
 * second mutex, and one of the waiting threads writes the whole queue as a batch. Absent rows come
 * back as an empty optional, false or a result code, while database failures travel as exceptions.
 */
#include "tools/platform-service/ServiceStore.h"

#include <limits>

#include "engine/base/Guid.h"
#include "engine/io/Crypto.h"

namespace Tools {
namespace {

// Run at every open, so each statement has to be harmless on an existing database. IF NOT EXISTS
// leaves a table that is already there as it is: a column added here reaches new databases only.
// Several methods lean on the keys: worlds has one row per user, which the upsert in WriteSave
// needs, and devices is unique per device and user pair. The transactions table holds both
// purchases (kind 'iap') and balance changes (kind 'hc'), which share one id sequence.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY AUTOINCREMENT, user_key TEXT NOT NULL UNIQUE, username TEXT NOT NULL,
    email TEXT NOT NULL DEFAULT '', created_on INTEGER NOT NULL, updated_on INTEGER NOT NULL,
    maintenance INTEGER NOT NULL DEFAULT 0, public_json TEXT NOT NULL DEFAULT '',
    gdpr_acceptance INTEGER NOT NULL DEFAULT 0, reset INTEGER NOT NULL DEFAULT 0,
    hc_balance INTEGER NOT NULL DEFAULT 0, last_hc_transaction INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS accounts (
    account_type INTEGER NOT NULL, account_id TEXT NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
    username TEXT NOT NULL, PRIMARY KEY (account_type, account_id));
CREATE TABLE IF NOT EXISTS devices (
    device_id TEXT NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id), PRIMARY KEY (device_id, user_id));
CREATE TABLE IF NOT EXISTS sessions (
    token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), device_id TEXT NOT NULL,
    created_on INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS worlds (
    user_id INTEGER PRIMARY KEY REFERENCES users(id), world_json TEXT NOT NULL, updated_on INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS transactions (
    id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id), kind TEXT NOT NULL,
    reference TEXT NOT NULL, state TEXT NOT NULL, amount INTEGER NOT NULL DEFAULT 0, created_on INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS mail (
    id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id), sender TEXT NOT NULL,
    data_json TEXT NOT NULL, created_on INTEGER NOT NULL, read INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS error_logs (
    id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER, code INTEGER NOT NULL, version INTEGER NOT NULL,
    build TEXT NOT NULL, model TEXT NOT NULL, android INTEGER NOT NULL, report_json TEXT NOT NULL,
    created_on INTEGER NOT NULL);
)";

} // namespace

ServiceStore::ServiceStore(const std::string& path, std::int64_t maxBytes) : _db(path) {
    _db.Execute(kSchema);
    // Zero or a negative size means no cap.
    if (maxBytes > 0) {
        auto pageSize = _db.Prepare("PRAGMA page_size");
        pageSize.Step();
        const std::string limit = "PRAGMA max_page_count = " + std::to_string(maxBytes / pageSize.Int(0));
        _db.Execute(limit.c_str());
    }
}

std::optional<ServiceStore::AccountRow> ServiceStore::FindAccount(int accountType,
                                                                  const std::string& accountId) {
    std::lock_guard lock(_mutex);
    auto query =
        _db.Prepare("SELECT user_id, username FROM accounts WHERE account_type = ? AND account_id = ?");
    query.Bind(accountType).Bind(accountId);
    if (!query.Step()) return std::nullopt;
    return AccountRow{accountType, accountId, query.Int(0), query.Text(1)};
}

std::int64_t ServiceStore::CreateUserWithAccount(int accountType, const std::string& accountId,
                                                 const std::string& username, std::int64_t now) {
    std::lock_guard lock(_mutex);
    // Both inserts commit together, so no user is left without the account that leads to it. If
    // the account pair already exists, its primary key rejects the second insert and Commit is not
    // reached.
    SqliteDatabase::Transaction transaction(_db);
    _db.Prepare("INSERT INTO users (user_key, username, created_on, updated_on) VALUES (?, ?, ?, ?)")
        .Bind(Engine::Guid::NewGuidText())
        .Bind(username)
        .Bind(now)
        .Bind(now)
        .Run();
    // Has to be read before the accounts insert, which would replace the last row id.
    const std::int64_t userId = _db.LastInsertId();
    _db.Prepare("INSERT INTO accounts (account_type, account_id, user_id, username) VALUES (?, ?, ?, ?)")
        .Bind(accountType)
        .Bind(accountId)
        .Bind(userId)
        .Bind(username)
        .Run();
    transaction.Commit();
    return userId;
}

// True when the account ends up linked to this user, including when it already was; false when it
// belongs to someone else, whose link is left alone. A repeated link does not refresh the stored
// username.
bool ServiceStore::AddAccount(const AccountRow& account) {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare("SELECT user_id FROM accounts WHERE account_type = ? AND account_id = ?");
    query.Bind(account.accountType).Bind(account.accountId);
    if (query.Step()) return query.Int(0) == account.userId;
    _db.Prepare("INSERT INTO accounts (account_type, account_id, user_id, username) VALUES (?, ?, ?, ?)")
        .Bind(account.accountType)
        .Bind(account.accountId)
        .Bind(account.userId)
        .Bind(account.username)
        .Run();
    return true;
}

std::vector<ServiceStore::AccountRow> ServiceStore::AccountsOfUser(std::int64_t userId) {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare("SELECT account_type, account_id, username FROM accounts WHERE user_id = ? "
                             "ORDER BY account_type, account_id");
    query.Bind(userId);
    std::vector<AccountRow> rows;
    while (query.Step())
        rows.push_back({static_cast<int>(query.Int(0)), query.Text(1), userId, query.Text(2)});
    return rows;
}

std::optional<ServiceStore::UserRow> ServiceStore::FindUser(std::int64_t userId) {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare("SELECT user_key, username, email, created_on, updated_on, maintenance, "
                             "public_json, gdpr_acceptance, reset, "
                             "hc_balance, last_hc_transaction FROM users WHERE id = ?");
    query.Bind(userId);
    if (!query.Step()) return std::nullopt;
    UserRow row;
    row.id = userId;
    row.userKey = query.Text(0);
    row.username = query.Text(1);
    row.email = query.Text(2);
    row.createdOn = query.Int(3);
    row.updatedOn = query.Int(4);
    row.maintenance = query.Int(5) != 0;
    row.publicJson = query.Text(6);
    row.gdprAcceptance = query.Int(7) != 0;
    row.reset = query.Int(8) != 0;
    row.hcBalance = query.Int(9);
    row.lastHcTransaction = query.Int(10);
    return row;
}

// A null parameter makes COALESCE keep the stored value, so an absent argument leaves its column
// unchanged. An acceptance of false is bound as 0, not null, and does overwrite. The update time
// moves even when both are absent, and an unknown user id changes no row without reporting it.
void ServiceStore::UpdateUserGame(std::int64_t userId, const std::optional<std::string>& publicJson,
                                  std::optional<bool> gdprAcceptance, std::int64_t now) {
    std::lock_guard lock(_mutex);
    auto update = _db.Prepare("UPDATE users SET public_json = COALESCE(?, public_json), gdpr_acceptance = "
                              "COALESCE(?, gdpr_acceptance), "
                              "updated_on = ? WHERE id = ?");
    update.Bind(publicJson);
    // Parameters are filled in order, so the absent case must still bind something; skipping it
    // would shift the time and the user id into the wrong places.
    if (gdprAcceptance)
        update.Bind(*gdprAcceptance ? 1 : 0);
    else
        update.BindNull();
    update.Bind(now).Bind(userId).Run();
}

// Registering the same pair twice is a no-op. One device may be tied to several users, and
// UsersOfDevice returns them all.
void ServiceStore::RegisterDevice(const std::string& deviceId, std::int64_t userId) {
    std::lock_guard lock(_mutex);
    _db.Prepare("INSERT OR IGNORE INTO devices (device_id, user_id) VALUES (?, ?)")
        .Bind(deviceId)
        .Bind(userId)
        .Run();
}

std::vector<std::int64_t> ServiceStore::UsersOfDevice(const std::string& deviceId) {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare("SELECT user_id FROM devices WHERE device_id = ? ORDER BY user_id");
    query.Bind(deviceId);
    std::vector<std::int64_t> users;
    while (query.Step())
        users.push_back(query.Int(0));
    return users;
}

// Only the token's hash is stored, so the returned string is the one copy of the token and cannot
// be recovered from the database later.
std::string ServiceStore::CreateSession(std::int64_t userId, const std::string& deviceId, std::int64_t now) {
    std::string token = Engine::Crypto::RandomHex(32);
    std::lock_guard lock(_mutex);
    SqliteDatabase::Transaction transaction(_db);
    // A user has one session per device: a new one replaces the old, whose token then stops
    // matching. Sharing a transaction with the insert keeps the old session if the new one cannot
    // be stored.
    _db.Prepare("DELETE FROM sessions WHERE user_id = ? AND device_id = ?").Bind(userId).Bind(deviceId).Run();
    _db.Prepare("INSERT INTO sessions (token_hash, user_id, device_id, created_on) VALUES (?, ?, ?, ?)")
        .Bind(Engine::Crypto::Sha256Hex(token))
        .Bind(userId)
        .Bind(deviceId)
        .Bind(now)
        .Run();
    transaction.Commit();
    return token;
}

std::optional<ServiceStore::SessionRow> ServiceStore::FindSession(const std::string& token) {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare("SELECT user_id, device_id FROM sessions WHERE token_hash = ?");
    query.Bind(Engine::Crypto::Sha256Hex(token));
    if (!query.Step()) return std::nullopt;
    return SessionRow{query.Int(0), query.Text(1)};
}

// Blocks until this save has been written or has failed. If A is writing when B and C arrive, both
// queue; when A finishes, whichever wakes first writes both in one transaction, and the other
// finds its save done.
void ServiceStore::SaveWorld(std::int64_t userId, std::string_view worldJson, std::int64_t now) {
    // The queue holds pointers to entries on their callers' stacks. That works because no caller
    // leaves before its entry is marked done, which also keeps the JSON behind the view alive
    // during the write.
    PendingSave save{userId, worldJson, now};
    std::unique_lock lock(_savesMutex);
    _pendingSaves.push_back(&save);
    while (!save.done) {
        if (_writingSaves) {
            _savesWritten.wait(lock);
            continue;
        }
        // No one is writing: this thread writes every save waiting, its own among them.
        std::vector<PendingSave*> batch;
        batch.swap(_pendingSaves);
        _writingSaves = true;
        // Released during the write so that other threads can queue saves for the next batch. It
        // also means this mutex is not held while WriteSaves takes the database mutex.
        lock.unlock();
        WriteSaves(batch);
        lock.lock();
        // Marked only after the lock is retaken, since the waiting threads read this flag under
        // it. An entry may vanish once its owner sees the flag, so the batch is not touched after
        // the lock is next released.
        for (PendingSave* written : batch)
            written->done = true;
        _writingSaves = false;
        // Wakes everyone: owners of finished saves return, and one of those that queued meanwhile
        // becomes the next writer.
        _savesWritten.notify_all();
    }
    // Each caller gets only its own save's failure, even when another thread did the writing.
    if (save.error) std::rethrow_exception(save.error);
}

// Tries the batch in one transaction, so that many saves share the cost of one commit. Errors are
// stored in the entries rather than thrown, because the thread running this is writing other
// callers' saves too.
void ServiceStore::WriteSaves(const std::vector<PendingSave*>& saves) {
    std::lock_guard lock(_mutex);
    if (saves.size() > 1) {
        try {
            SqliteDatabase::Transaction transaction(_db);
            for (const PendingSave* save : saves)
                WriteSave(*save);
            transaction.Commit();
            return;
        } catch (...) {
            // One bad save spoils the transaction: each is written alone, so that only it fails.
        }
    }
    for (PendingSave* save : saves) {
        try {
            WriteSave(*save);
        } catch (...) {
            save->error = std::current_exception();
        }
    }
}

// Expects the caller to hold the database mutex. The first save inserts the user's row and later
// ones replace it, so the last write wins and no older world is kept. In a batch, two saves for
// one user apply in queue order.
void ServiceStore::WriteSave(const PendingSave& save) {
    _db.Prepare("INSERT INTO worlds (user_id, world_json, updated_on) VALUES (?, ?, ?) "
                "ON CONFLICT(user_id) DO UPDATE SET world_json = excluded.world_json, updated_on = "
                "excluded.updated_on")
        .Bind(save.userId)
        .BindView(save.worldJson)
        .Bind(save.now)
        .Run();
}

std::optional<std::string> ServiceStore::LoadWorld(std::int64_t userId) {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare("SELECT world_json FROM worlds WHERE user_id = ?");
    query.Bind(userId);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

// The lookup ignores the user, so a purchase confirmed by one user yields AlreadyDone for any
// other. The table has no unique constraint on the reference: checking and inserting under one
// lock is what prevents a second row. Confirming again writes nothing, so the sku from the first
// confirmation stays.
ServiceStore::TransactionResult ServiceStore::ConfirmTransaction(std::int64_t userId,
                                                                 const std::string& transactionId,
                                                                 const std::string& sku, std::int64_t now) {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare("SELECT user_id, state FROM transactions WHERE kind = 'iap' AND reference = ?");
    query.Bind(transactionId);
    if (query.Step()) {
        // Its buyer may confirm it again until it is closed: a game that stopped before its grant was
        // saved grants it at the next delivery.
        const bool open = query.Int(0) == userId && query.Text(1) != "closed";
        return open ? TransactionResult::Ok : TransactionResult::AlreadyDone;
    }
    _db.Prepare("INSERT INTO transactions (user_id, kind, reference, state, created_on) VALUES (?, 'iap', ?, "
                "?, ?)")
        .Bind(userId)
        .Bind(transactionId)
        .Bind("confirmed:" + sku)
        .Bind(now)
        .Run();
    return TransactionResult::Ok;
}

// A purchase confirmed by another user is reported as NotFound, just like an unknown one. Closing
// overwrites both the state, which held the sku, and the creation time, which becomes the closing
// time. ConfirmTransaction then answers AlreadyDone for it.
ServiceStore::TransactionResult
ServiceStore::CloseTransaction(std::int64_t userId, const std::string& transactionId, std::int64_t now) {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare(
        "SELECT id, state FROM transactions WHERE kind = 'iap' AND reference = ? AND user_id = ?");
    query.Bind(transactionId).Bind(userId);
    if (!query.Step()) return TransactionResult::NotFound;
    if (query.Text(1) == "closed") return TransactionResult::AlreadyDone;
    _db.Prepare("UPDATE transactions SET state = 'closed', created_on = ? WHERE id = ?")
        .Bind(now)
        .Bind(query.Int(0))
        .Run();
    return TransactionResult::Ok;
}

// Changes a balance by an amount, or to an exact value when one is given, and records the change.
// From 100, a delta of -30 leaves 70 and records -30; setting 250 records 150. The two output
// arguments are left untouched unless the result is Ok.
ServiceStore::HcResult ServiceStore::ApplyHc(std::int64_t userId, std::int64_t delta,
                                             std::optional<std::int64_t> setTo,
                                             std::optional<std::int64_t> lastTransaction,
                                             const std::string& what, std::int64_t now,
                                             std::int64_t& transactionId, std::int64_t& balance) {
    std::lock_guard lock(_mutex);
    SqliteDatabase::Transaction transaction(_db);
    std::int64_t current = 0;
    {
        auto query = _db.Prepare("SELECT hc_balance, last_hc_transaction FROM users WHERE id = ?");
        query.Bind(userId);
        // An unknown user is reported as having too little, not with a code of its own.
        if (!query.Step()) return HcResult::Insufficient;
        current = query.Int(0);
        // The caller may name the last balance change it knows of. If another has been applied
        // since, the ids differ and nothing is written, so a stale or repeated request cannot
        // count twice. A new user starts at 0. Purchases draw from the same ids, so the next one
        // cannot be predicted by adding 1.
        if (lastTransaction && *lastTransaction != query.Int(1)) return HcResult::OutOfSequence;
    }
    // Amounts and balances are 32-bit on the wire; both inputs are, so the sum cannot overflow here.
    const auto inRange = [](std::int64_t value) {
        return value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max();
    };
    // The delta is checked even when an exact value is set and the delta goes unused.
    if (!inRange(current) || !inRange(delta) || (setTo && !inRange(*setTo))) return HcResult::OutOfRange;
    const std::int64_t next = setTo ? *setTo : current + delta;
    // Tested before the upper range, so a balance of 100 with a delta of -150 gives Insufficient.
    // A balance of 2147483647 with a delta of 1 passes here and gives OutOfRange below.
    if (next < 0) return HcResult::Insufficient;
    if (!inRange(next)) return HcResult::OutOfRange;
    _db.Prepare("INSERT INTO transactions (user_id, kind, reference, state, amount, created_on) "
                "VALUES (?, 'hc', ?, 'done', ?, ?)")
        .Bind(userId)
        .Bind(what)
        .Bind(next - current)
        .Bind(now)
        .Run();
    transactionId = _db.LastInsertId();
    // The new balance and the id of its record are stored together, in the same transaction as the
    // record, so the sequence check always compares against the change that produced the balance.
    _db.Prepare("UPDATE users SET hc_balance = ?, last_hc_transaction = ? WHERE id = ?")
        .Bind(next)
        .Bind(transactionId)
        .Bind(userId)
        .Run();
    transaction.Commit();
    balance = next;
    return HcResult::Ok;
}

std::int64_t ServiceStore::AddMail(std::int64_t userId, const std::string& sender,
                                   const std::string& dataJson, std::int64_t now) {
    std::lock_guard lock(_mutex);
    _db.Prepare("INSERT INTO mail (user_id, sender, data_json, created_on) VALUES (?, ?, ?, ?)")
        .Bind(userId)
        .Bind(sender)
        .Bind(dataJson)
        .Bind(now)
        .Run();
    return _db.LastInsertId();
}

std::vector<ServiceStore::MailRow> ServiceStore::UnreadMail(std::int64_t userId) {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare(
        "SELECT id, created_on, sender, data_json FROM mail WHERE user_id = ? AND read = 0 ORDER BY id");
    query.Bind(userId);
    std::vector<MailRow> rows;
    while (query.Step())
        rows.push_back({query.Int(0), query.Int(1), query.Text(2), query.Text(3)});
    return rows;
}

// The lookup ties the mail to its owner, so the update can go by id alone. Mail that is already
// read still returns true; false means there is no such mail for this user.
bool ServiceStore::MarkMailRead(std::int64_t userId, std::int64_t mailId) {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare("SELECT id FROM mail WHERE id = ? AND user_id = ?");
    query.Bind(mailId).Bind(userId);
    if (!query.Step()) return false;
    _db.Prepare("UPDATE mail SET read = 1 WHERE id = ?").Bind(mailId).Run();
    return true;
}

void ServiceStore::AddErrorLog(const ErrorLogRow& log, std::int64_t now) {
    std::lock_guard lock(_mutex);
    auto insert =
        _db.Prepare("INSERT INTO error_logs (user_id, code, version, build, model, android, report_json, "
                    "created_on) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // A report may come without a user. The null still has to be bound, to keep the later values
    // in their places.
    if (log.userId)
        insert.Bind(*log.userId);
    else
        insert.BindNull();
    insert.Bind(log.code)
        .Bind(log.version)
        .Bind(log.build)
        .Bind(log.model)
        .Bind(log.android ? 1 : 0)
        .Bind(log.json)
        .Bind(now)
        .Run();
}

std::size_t ServiceStore::ErrorLogCount() {
    std::lock_guard lock(_mutex);
    auto query = _db.Prepare("SELECT COUNT(*) FROM error_logs");
    // COUNT yields one row even for an empty table, so the step's result needs no check.
    query.Step();
    return static_cast<std::size_t>(query.Int(0));
}

} // namespace Tools
