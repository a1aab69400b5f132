#pragma once
// A SQLite database with prepared statements. Every value reaches SQL as a bound parameter, never as
// text pasted into a statement. Errors throw std::runtime_error.

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Tools {

class SqliteDatabase {
public:
    class Statement {
    public:
        Statement(sqlite3* db, const char* sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        // Parameters bind in order, one call per "?".
        Statement& Bind(std::int64_t value);
        Statement& Bind(const std::string& value);
        Statement& Bind(const std::optional<std::string>& value); // none binds NULL
        Statement& BindNull();

        // Steps once; true while a row is available.
        bool Step();
        void Run(); // steps to the end, for statements without rows

        std::int64_t Int(int column) const;
        std::string Text(int column) const; // NULL reads as ""
        bool IsNull(int column) const;

    private:
        sqlite3* _db;
        sqlite3_stmt* _statement = nullptr;
        int _next = 1;
    };

    // ":memory:" keeps everything in memory for the life of the object.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Execute(const char* sql); // statements without parameters (schema, transactions)
    Statement Prepare(const char* sql) { return Statement(_db, sql); }
    std::int64_t LastInsertId() const;

private:
    sqlite3* _db = nullptr;
};

} // namespace Tools
