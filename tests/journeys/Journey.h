#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/data/DateTime.h"
#include "engine/data/Prefs.h"
#include "engine/data/SqlitePrefs.h"
#include "support/ShippedGame.h"

// Which backend a journey's game talks to.
enum class Backend { BuiltIn, Separate };

inline void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::BuiltIn ? "the built-in backend" : "a separate server");
}

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::BuiltIn ? "BuiltIn" : "Separate";
}

// One player's device through a journey: a scratch folder with the save (--prefs), the backend the game
// uses (the built-in one keeps its database beside the save; a separate boardwright-server its own), and
// the headless runs of the shipped game with a script.
class Journey {
  public:
    Journey(const std::string& name, Backend backend)
        : dir(shipped::Scratch("journeys-", name)), prefs((dir / "prefs.db").string()) {
        if (backend == Backend::Separate) server = std::make_unique<shipped::Server>(BW_SERVER_BINARY, dir);
    }
    ~Journey() {
        server.reset();
        std::filesystem::remove_all(dir);
    }

    // A run of the game with this save; it must end well (exit code 0).
    shipped::RunResult Play(const std::string& script, std::vector<std::string> extra = {}) {
        return PlayWith(prefs, script, std::move(extra));
    }
    // The same on another device: another save against the same backend.
    shipped::RunResult PlayWith(const std::string& save, const std::string& script,
                                std::vector<std::string> extra = {}) {
        extra.insert(extra.end(), {"--prefs", save});
        if (server) extra.insert(extra.end(), {"--server", server->url});
        std::filesystem::create_directories(dir / "runs");
        const auto runDir = dir / "runs" / std::to_string(runs_++);
        std::filesystem::create_directories(runDir);
        ChildProcess game(BW_GAME_BINARY, shipped::GameArguments(runDir, script, extra));
        shipped::RunResult run = shipped::Finish(game);
        EXPECT_EQ(run.code, 0) << "the run failed:\n" << run.out << "\n--- log ---\n" << Errors(run.err);
        return run;
    }

    // What the save holds, read as the game stores it.
    int SavedInt(const std::string& key, const std::string& save = "") {
        return eng::SqlitePrefs::OpenOrMemory(save.empty() ? prefs : save)->GetInt(key, -1);
    }
    std::string SavedString(const std::string& key, const std::string& save = "") {
        return eng::SqlitePrefs::OpenOrMemory(save.empty() ? prefs : save)->GetString(key, "");
    }
    // Sets what a save holds before the game first starts with it.
    void Seed(const std::vector<std::pair<std::string, int>>& numbers,
              const std::vector<std::pair<std::string, std::string>>& texts = {}) {
        auto store = eng::SqlitePrefs::OpenOrMemory(prefs);
        for (const auto& [key, value] : numbers) store->SetInt(key, value);
        for (const auto& [key, value] : texts) store->SetString(key, value);
        store->Flush();
    }
    // Lives as given, counted from now, so none come back while the journey runs.
    void SeedLives(int lives) {
        Seed({{"SaveData.LifeKey", lives}}, {{"SaveData.LifeDateTimeKey", eng::DateTime::Now().ToString()}});
    }

    // The first column of the first row a query gives on the backend's database, "" when none.
    std::string ServerValue(const std::string& sql) {
        const std::string db = server ? server->db : (dir / "server.db").string();
        sqlite3* handle = nullptr;
        std::string value;
        if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
                if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
                    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            } else {
                ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
            }
            sqlite3_finalize(statement);
        } else {
            ADD_FAILURE() << "cannot open " << db;
        }
        sqlite3_close(handle);
        return value;
    }

    std::filesystem::path dir;
    std::string prefs;
    std::unique_ptr<shipped::Server> server;

  private:
    // The log's warnings and errors, which say why a script stopped.
    static std::string Errors(const std::string& log) {
        std::string picked;
        size_t start = 0;
        while (start < log.size()) {
            size_t end = log.find('\n', start);
            if (end == std::string::npos) end = log.size();
            std::string line = log.substr(start, end - start);
            if (line.find("[error]") != std::string::npos || line.find("[warn") != std::string::npos)
                picked += line + "\n";
            start = end + 1;
        }
        return picked;
    }
    int runs_ = 0;
};

// What a run printed for `name` (a `read` or `read-text` line), or "<not printed>".
inline std::string Printed(const shipped::RunResult& run, const std::string& name) {
    const std::string key = name + "=";
    std::string value = "<not printed>";
    size_t start = 0;
    while (start < run.out.size()) {
        size_t end = run.out.find('\n', start);
        if (end == std::string::npos) end = run.out.size();
        if (run.out.compare(start, key.size(), key) == 0)
            value = run.out.substr(start + key.size(), end - start - key.size());
        start = end + 1;
    }
    return value;
}

// Every value printed for `name`, in order.
inline std::vector<std::string> PrintedAll(const shipped::RunResult& run, const std::string& name) {
    const std::string key = name + "=";
    std::vector<std::string> values;
    size_t start = 0;
    while (start < run.out.size()) {
        size_t end = run.out.find('\n', start);
        if (end == std::string::npos) end = run.out.size();
        if (run.out.compare(start, key.size(), key) == 0)
            values.push_back(run.out.substr(start + key.size(), end - start - key.size()));
        start = end + 1;
    }
    return values;
}
