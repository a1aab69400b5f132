/*
 * Keeps one SQLite connection and a cache of compiled statements keyed by their SQL text. Prepare
 * lends a cached statement out as a short-lived Statement: Bind calls fill its parameters in
 * order, Step or Run executes it, and its destructor resets it for the next caller. Two live
 * Statements with the same text would share one sqlite3_stmt, so one use must end before that text
 * is prepared again. Transaction sends BEGIN and COMMIT through the same cache.
 */
#include "tools/platform-service/SqliteDatabase.h"

#include <stdexcept>

#include <sqlite3.h>

namespace Tools {
namespace {

// The connection's message describes its most recent call, so this must run before another SQLite
// call replaces it. Without a connection only the general text for the code is available.
[[noreturn]] void Fail(sqlite3* db, int code, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

} // namespace

void SqliteDatabase::Finalise::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteDatabase::SqliteDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the reason and has to be
        // closed; it is null only when SQLite could not allocate it. The message is copied first
        // because closing frees it.
        std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("cannot open the database: " + why);
    }
    sqlite3_busy_timeout(_db, 2000);
    Execute("PRAGMA foreign_keys = ON");
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = FULL");
}

SqliteDatabase::~SqliteDatabase() {
    // SQLite refuses to close a connection that still has unfinalised statements, so the cache
    // goes first.
    _statements.clear();
    sqlite3_close(_db);
}

void SqliteDatabase::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocated this message, so it is copied and then freed before the throw.
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database statement failed: " + why);
    }
}

SqliteDatabase::Statement SqliteDatabase::Prepare(const char* sql) {
    auto& cached = _statements[sql];
    if (!cached) {
        sqlite3_stmt* statement = nullptr;
        const int code = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (code != SQLITE_OK) {
            // Drops the empty entry that the lookup inserted. No SQLite call happens here, so the
            // error text is still intact for Fail.
            _statements.erase(sql);
            Fail(_db, code, "cannot prepare a statement");
        }
        cached.reset(statement);
    }
    return Statement(_db, cached.get());
}

std::int64_t SqliteDatabase::LastInsertId() const {
    return sqlite3_last_insert_rowid(_db);
}

SqliteDatabase::Transaction::Transaction(SqliteDatabase& db) : _db(db) {
    // SQLite rejects BEGIN inside an open transaction, so transactions do not nest: the inner one
    // throws here.
    _db.Prepare("BEGIN").Run();
}

SqliteDatabase::Transaction::~Transaction() {
    // Autocommit is on again when SQLite has already rolled back by itself, which leaves nothing
    // to undo.
    if (_done || sqlite3_get_autocommit(_db._db)) return;
    sqlite3_exec(_db._db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteDatabase::Transaction::Commit() {
    _db.Prepare("COMMIT").Run();
    // Reached only if COMMIT succeeded; after a failed one the destructor still rolls back.
    _done = true;
}

SqliteDatabase::Statement::~Statement() {
    // Reset repeats the error of a failed step, which Step has already thrown, so its result is
    // ignored. It leaves the bindings in place, hence the separate clear, which also drops
    // pointers set by BindView.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(std::int64_t value) {
    // SQLite numbers parameters from 1, so in Bind(7).Bind(9) the 7 goes to the first "?" and the
    // 9 to the second.
    const int code = sqlite3_bind_int64(_statement, _next++, value);
    if (code != SQLITE_OK) Fail(_db, code, "cannot bind");
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary string may be passed.
    const int code = sqlite3_bind_text(_statement, _next++, value.data(), static_cast<int>(value.size()),
                                       SQLITE_TRANSIENT);
    if (code != SQLITE_OK) Fail(_db, code, "cannot bind");
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(const std::optional<std::string>& value) {
    return value ? Bind(*value) : BindNull();
}

SqliteDatabase::Statement& SqliteDatabase::Statement::BindView(std::string_view value) {
    const int code =
        sqlite3_bind_text(_statement, _next++, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (code != SQLITE_OK) Fail(_db, code, "cannot bind");
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::BindNull() {
    const int code = sqlite3_bind_null(_statement, _next++);
    if (code != SQLITE_OK) Fail(_db, code, "cannot bind");
    return *this;
}

bool SqliteDatabase::Statement::Step() {
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(_db, result, "statement failed");
}

void SqliteDatabase::Statement::Run() {
    while (Step()) {
    }
}

std::int64_t SqliteDatabase::Statement::Int(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string SqliteDatabase::Statement::Text(int column) const {
    // The text is fetched before its size because this call may convert the value, and the byte
    // count must be that of the converted text. The copy is needed since the pointer dies with the
    // next step or reset.
    const auto* text = sqlite3_column_text(_statement, column);
    if (!text) return "";
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)));
}

bool SqliteDatabase::Statement::IsNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

} // namespace Tools
