#pragma once
// A SQLite database with prepared statements. Every value reaches SQL as a bound parameter, never as
// text pasted into a statement. Each statement text is prepared once and kept for the life of the
// database. Errors throw std::runtime_error with SQLite's reason. Not safe from several threads at
// once: the owner serialises its calls.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Tools {

class SqliteDatabase {
public:
    // One use of a prepared statement; the statement is reset (and its parameters cleared) when the
    // use ends, so that no read stays open between calls.
    class Statement {
    public:
        Statement(sqlite3* db, sqlite3_stmt* statement) : _db(db), _statement(statement) {}
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        // Parameters bind in order, one call per "?".
        Statement& Bind(std::int64_t value);
        Statement& Bind(const std::string& value);
        Statement& Bind(const std::optional<std::string>& value); // none binds NULL
        Statement& BindNull();
        // Without a copy: the text must stay alive until this use of the statement ends.
        Statement& BindView(std::string_view value);

        // Steps once; true while a row is available.
        bool Step();
        void Run(); // steps to the end, for statements without rows

        std::int64_t Int(int column) const;
        std::string Text(int column) const; // NULL reads as ""
        bool IsNull(int column) const;

    private:
        sqlite3* _db;
        sqlite3_stmt* _statement;
        int _next = 1;
    };

    // A transaction that rolls back unless committed. The rollback never throws, also when SQLite has
    // already ended the transaction itself (as it may on a full disk), so the first error is the one
    // that reaches the caller.
    class Transaction {
    public:
        explicit Transaction(SqliteDatabase& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        SqliteDatabase& _db;
        bool _done = false;
    };

    // ":memory:" keeps everything in memory for the life of the object. A file database runs the
    // write-ahead log with full syncs, so that a committed write survives a power cut.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Execute(const char* sql); // statements without parameters (schema, settings)
    Statement Prepare(const char* sql);
    std::int64_t LastInsertId() const;

private:
    struct Finalise {
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3* _db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Finalise>> _statements;
};

} // namespace Tools
