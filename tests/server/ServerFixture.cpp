/*
 * Gives each test a running server with its own folder, database and clock, and the helpers to
 * reach it from three sides: HTTP, SQL and the admin command. SetUp() picks PostgreSQL or SQLite
 * once, and from then on postgres_ being set decides which way the SQL helpers go. Options() and
 * Admin() hand the same store text and the same clock_ to the server and to the commands, so both
 * act on one state and agree on the time.
 */
#include "ServerFixture.h"

#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <sstream>

#include "TestStore.h"
#include "server/AdminCommand.h"

namespace bwserver::test {

void ServerFixture::SetUp() {
    std::random_device random;
    // The random number keeps tests that run at the same time out of each other's folders.
    directory_ = std::filesystem::temp_directory_path() / ("bw_server_test_" + std::to_string(random()));
    std::filesystem::create_directories(directory_);
    databasePath_ = (directory_ / "server.db").string();
    if (TestStore::UsesPostgres()) {
        auto cluster = PostgresTestDatabase::ClusterConninfo();
        if (!cluster) {
            // Returns from SetUp() before a server exists, so a derived SetUp() has to check
            // IsSkipped() before it goes on.
            GTEST_SKIP() << "no test PostgreSQL cluster: the PostgreSQL binaries (Debian package postgresql) "
                            "are missing; scripts/setup.sh installs them";
        }
        postgres_ = std::make_unique<PostgresTestDatabase>(*cluster);
    }
    // Start at the real time, so dates the tests write by hand lie in the past or future as meant.
    clock_ =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Comes last because Options() looks at postgres_ and the server reads clock_, so both must be
    // set by now.
    server_ = std::make_unique<EmbeddedServer>(Options());
    ASSERT_TRUE(server_->Start());
}

ServerOptions ServerFixture::Options() {
    ServerOptions options;
    options.databasePath = databasePath_;
    if (postgres_) {
        options.store = StoreText();
        // Where the SQLite store keeps its key by default, so tests look in one place.
        options.keyFile = databasePath_ + ".key";
    }
    options.threads = 16;
    options.logRequests = logRequests_;
    // Keeps the many password hashes of a test run quick.
    options.passwordCost = PasswordHasher::Cost::Minimum;
    // The server asks for the time through this function, so a change to clock_ reaches a server
    // that is already running. It captures the fixture, so no server may outlive it.
    options.clock = [this] { return clock_.load(); };
    return options;
}

void ServerFixture::TearDown() {
    // The server goes first, so it has closed its connections before the database is dropped and
    // the folder deleted. Both resets do nothing on an empty pointer, which covers a skipped test.
    server_.reset();
    postgres_.reset();
    std::error_code ignored;
    // This overload reports through the error code instead of throwing, so a file that cannot be
    // deleted does not fail the test.
    std::filesystem::remove_all(directory_, ignored);
}

// Keeps the order of the fields and any repeated keys. Both sides are escaped, so the pair k and
// "a&b" becomes "k=a%26b" and stays one field.
std::string ServerFixture::Encode(const Fields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += httplib::detail::encode_query_param(key) + "=" + httplib::detail::encode_query_param(value);
    }
    return body;
}

namespace {

// Without a reply the Answer keeps its defaults. A body that is not JSON gives a discarded value
// instead of an exception, so tests can still look at the status and the text.
Answer ToAnswer(const httplib::Result& result) {
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    answer.body = result->body;
    answer.json = nlohmann::json::parse(answer.body, nullptr, false);
    return answer;
}

}  // namespace

Answer ServerFixture::Post(const std::string& path, const Fields& fields) {
    return PostRaw(path, Encode(fields));
}

Answer ServerFixture::PostRaw(const std::string& path, const std::string& body,
                              const std::string& contentType) {
    httplib::Client client("127.0.0.1", server_->Port());
    client.set_read_timeout(10, 0);
    return ToAnswer(client.Post(path.c_str(), body, contentType.c_str()));
}

Answer ServerFixture::Get(const std::string& path) {
    httplib::Client client("127.0.0.1", server_->Port());
    client.set_read_timeout(10, 0);
    return ToAnswer(client.Get(path.c_str()));
}

// Returns the generateId that the player's own requests carry; publicId, which grant commands
// take, is stored only if asked for. A missing member becomes an empty string.
std::string ServerFixture::RegisterPlayer(std::string* publicId) {
    Answer answer =
        Post("/User/Register", {{"language", "Japanese"}, {"appVer", "1.0.0"}, {"model", "Test"}});
    EXPECT_TRUE(answer.Ok()) << answer.body;
    if (publicId) *publicId = answer.json["user"].value("publicId", "");
    return answer.json["user"].value("generateId", "");
}

Answer ServerFixture::SaveBackup(const std::string& generateId, const std::string& name,
                                 const std::string& data, const std::string& star,
                                 const std::string& unlock) {
    return Post("/Save/Save", {{"generate_id", generateId},
                               {"diamond", "10"},
                               {"stage", "3"},
                               {"name", name},
                               {"data", data},
                               {"star", star},
                               {"unlock_stage", unlock}});
}

std::string ServerFixture::StoreText() const {
    // The prefix selects the kind of store; the same text serves the server options and the
    // --store argument.
    return postgres_ ? "postgres:" + postgres_->Conninfo() : "sqlite:" + databasePath_;
}

std::vector<std::string> ServerFixture::Column(const std::string& sql) {
    if (postgres_) return postgres_->Column(sql);
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Opened read-only, so a query cannot change the data or create a missing file.
    sqlite3_open_v2(databasePath_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // NULL becomes an empty string, and the text is copied because the next step
            // invalidates the pointer.
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// The argument is pasted in after FROM, so it may include a WHERE clause.
std::int64_t ServerFixture::CountRows(const std::string& table) {
    if (postgres_) {
        std::vector<std::string> count = postgres_->Column("SELECT COUNT(*) FROM " + table);
        return count.empty() ? -1 : std::stoll(count.front());
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string sql = "SELECT COUNT(*) FROM " + table;
    // Stays -1 if the statement fails, so a failure cannot pass for an expected count of 0.
    std::int64_t count = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        count = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

void ServerFixture::Execute(const std::string& sql) {
    if (postgres_) {
        postgres_->Execute(sql);
        return;
    }
    sqlite3* db = nullptr;
    sqlite3_open(databasePath_.c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << error;
    // SQLite allocates the message and leaves it to the caller to free; a null pointer is fine
    // here.
    sqlite3_free(error);
    sqlite3_close(db);
}

int ServerFixture::Admin(std::vector<std::string> args, std::string* output) {
    // The store option goes in front of the subcommand. args is a copy, so the caller's vector
    // does not change.
    args.insert(args.begin(), {"--store", StoreText()});
    std::ostringstream out, err;
    // Presents granted here start on the server's clock, not the wall clock.
    int code = AdminCommand::Run(args, out, err, [this] { return clock_.load(); });
    if (output) *output = out.str() + err.str();
    return code;
}

}  // namespace bwserver::test
