#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/data/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The preference store kept in a SQLite file (WAL journal, one table of key, kind and value).
//
// Durability: every Set/Delete is its own committed transaction at once, so it survives the process being
// killed even before a flush; Flush() checkpoints the journal into the database file with a full sync, so
// a flushed write also survives a power cut or a system crash.
//
// A file that is corrupt, truncated, not a database, unreadable or a folder is never deleted: the error is
// logged, the file is renamed to "<name>.corrupt-<yyyyMMdd-HHmmss>", a fresh store is started in its
// place, and every value that still reads in the damaged file is copied into the fresh one.
class SqlitePrefs : public Prefs {
  public:
    // nullptr (and a logged error) when no usable store can be made at the path at all.
    static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& path);
    // Open, falling back to an in-memory store (logged) so the game keeps running.
    static std::shared_ptr<Prefs> OpenOrMemory(const std::filesystem::path& path);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    std::optional<int> RestoredFromBrokenFile() const override;

    const std::filesystem::path& Path() const { return path_; }
    // Where a broken file found at opening was moved to.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }
    // How many values were restored from that broken file.
    int SalvagedRows() const { return salvagedRows_; }

  private:
    enum class Kind { Int = 1, Float = 2, String = 3 };
    enum class OpenResult { Ok, Broken, Unavailable };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit SqlitePrefs(std::filesystem::path path);
    OpenResult OpenDatabase();
    OpenResult Check(int resultCode, const char* step);
    bool Execute(const char* sql);
    OpenResult CheckIntegrity();
    Statement Prepare(const char* sql);
    void Close();
    bool MoveAside();
    void Salvage();

    // Runs the lookup statement for the key; true with the statement on the row when the key holds a value
    // of the kind asked for.
    bool FindValue(std::string_view key, Kind kind);
    void Write(std::string_view key, Kind kind, const std::function<void(sqlite3_stmt*)>& bindValue);
    void Run(sqlite3_stmt* statement, const char* what);
    void LogFailure(const char* what);

    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    int salvagedRows_ = 0;
    sqlite3* db_ = nullptr;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    bool dirty_ = false;
};

}  // namespace eng
