#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PostgresTestDatabase.h"
#include "server/EmbeddedServer.h"

namespace bwserver::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One HTTP answer: status and body, with the body read as JSON when it is JSON.
struct Answer {
    int status = 0;
    std::string body;
    nlohmann::json json;

    bool Ok() const {
        return status == 200 && json.is_object() && json.value("eof", false) &&
               json.value("error", "x").empty();
    }
};

// A server on an ephemeral loopback port over a fresh database (a SQLite file, or a database of its own on
// the test PostgreSQL cluster in the PostgreSQL binary), with a clock the test moves by hand.
class ServerFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Form-encodes the fields (repeated keys allowed) and posts them.
    Answer Post(const std::string& path, const Fields& fields);
    Answer PostRaw(const std::string& path, const std::string& body,
                   const std::string& contentType = "application/x-www-form-urlencoded");
    Answer Get(const std::string& path);

    // Registers a new player and returns its generate id (and public id through the pointer).
    std::string RegisterPlayer(std::string* publicId = nullptr);
    // Sends a complete backup for the player.
    Answer SaveBackup(const std::string& generateId, const std::string& name, const std::string& data,
                      const std::string& star = "123", const std::string& unlock = "1,2");
    // The options the fixture's server runs with (fresh database, hand-moved clock, cheap hashing).
    ServerOptions Options();
    // Counts the rows of a table, straight from the database.
    std::int64_t CountRows(const std::string& table);
    // Runs SQL straight on the database.
    void Execute(const std::string& sql);
    // The first column of the rows a query returns, straight from the database.
    std::vector<std::string> Column(const std::string& sql);
    // "sqlite:FILE" or "postgres:CONNINFO" of the fixture's database.
    std::string StoreText() const;
    // Runs an operator command and returns its exit code.
    int Admin(std::vector<std::string> args, std::string* output = nullptr);
    void Advance(std::int64_t seconds) { clock_ += seconds; }
    std::int64_t Now() const { return clock_; }

    static std::string Encode(const Fields& fields);

    std::filesystem::path directory_;
    std::string databasePath_;
    std::unique_ptr<PostgresTestDatabase> postgres_;
    std::atomic<std::int64_t> clock_{0};
    std::unique_ptr<EmbeddedServer> server_;
    bool logRequests_ = false;
};

}  // namespace bwserver::test
