/*
 * Puts the SQLite preference store through reopening, killed processes, damaged files, locks and
 * unusable paths. Most tests fill a store in a temporary folder, close it, do something to the
 * file and open it again. Open either returns a working store, having moved an unusable file aside
 * and salvaged what it could, or returns null when the file is in use. MovedAside and SalvagedRows
 * tell which happened, and the log must name the file. Each store has to be closed before its file
 * is changed or opened again.
 */
#include "engine/data/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/data/DateTime.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/ScopedNowOverride.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using eng::SqlitePrefs;

namespace {

std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// Reads the first column of the first row through a read-only connection of its own, so the answer
// comes from the file and not from the store under test. A failed query, no row and NULL all give
// an empty string.
std::string QueryText(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The text belongs to the statement, so it is copied before the statement is finalized.
        result = text != nullptr ? text : "";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Runs body in a child process that then dies by SIGKILL, as a crash or the system's task killer would
// end the game. Returns true when the child was indeed killed.
bool RunInChildAndKill(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        raise(SIGKILL);
        // Reached only if the signal didn't end the process. _exit leaves without running the exit
        // handlers and buffers copied from the parent.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The signal number means something only when a signal ended the child. An ordinary exit or
    // another signal, such as a segmentation fault, gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

TEST(SqlitePrefs, ValuesSurviveClosingAndReopening) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    {
        auto prefs = SqlitePrefs::Open(path);
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("DiamondSave", 120);
        prefs->SetFloat("SoundManager.Volume.SeKey", 0.25f);
        prefs->SetString("SaveData.StarDataKey", "0302");
        prefs->SetInt("gone", 1);
        prefs->DeleteKey("gone");
    }
    // The first store was destroyed at the end of the block, so these values can only come from
    // the file.
    auto prefs = SqlitePrefs::Open(path);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetInt("DiamondSave"), 120);
    EXPECT_EQ(prefs->GetFloat("SoundManager.Volume.SeKey"), 0.25f);
    EXPECT_EQ(prefs->GetString("SaveData.StarDataKey"), "0302");
    EXPECT_FALSE(prefs->HasKey("gone"));
    EXPECT_FALSE(prefs->MovedAside().has_value());
    // WAL mode is recorded in the database file, so a separate connection sees it too.
    EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "wal");
}

TEST(SqlitePrefs, FlushedWritesSurviveAKilledProcess) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    ASSERT_TRUE(RunInChildAndKill([&] {
        auto prefs = SqlitePrefs::Open(path);
        prefs->SetInt("DiamondSave", 77);
        prefs->SetString("SaveData.LifeDateTimeKey", "05/01/2024 08:00:00");
        prefs->Flush();
        prefs->SetInt("ItemHintSave", 3);  // written but never flushed
    }));
    eng::LogCapture log;
    auto prefs = SqlitePrefs::Open(path);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetInt("DiamondSave"), 77);
    EXPECT_EQ(prefs->GetString("SaveData.LifeDateTimeKey"), "05/01/2024 08:00:00");
    // Each write commits at once, so even the unflushed one outlives the process.
    EXPECT_EQ(prefs->GetInt("ItemHintSave"), 3);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST(SqlitePrefs, KilledWhileWritingLosesNothingAcknowledged) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    // The child sends a number through this pipe only after Flush has succeeded for it. Whatever
    // the parent has read is therefore a promise the store must keep after the kill.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        auto prefs = SqlitePrefs::Open(path);
        for (int i = 0; i < 1'000'000; ++i) {
            // The counter is written before its key and before the acknowledgement, so the kill
            // can leave it ahead of the last number received. It must never be behind, hence the
            // comparison with GE below.
            prefs->SetInt("counter", i);
            prefs->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
            // On a failure the child leaves, the pipe closes and the parent's read comes up short,
            // so the count below stays under 299 instead of the test hanging.
            if (!prefs->Flush()) _exit(2);
            if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(0);
    }
    // The parent must give up its own writing end. While it is open, the draining loop after the
    // kill would wait for more data instead of seeing the end of the pipe.
    close(pipeEnds[1]);
    int acknowledged = -1;
    // Numbers start at 0, so 300 of them end with 299. The child is still writing when the loop
    // stops, which puts the kill in the midst of its work.
    for (int received = 0; received < 300;) {
        int value = 0;
        if (read(pipeEnds[0], &value, sizeof value) != sizeof value) break;
        acknowledged = value;
        ++received;
    }
    kill(child, SIGKILL);
    int status = 0;
    // The child has to be gone before the store is opened again, or its locks could still be held.
    waitpid(child, &status, 0);
    // Whatever arrived in the pipe after the last read was acknowledged too.
    for (int value = 0; read(pipeEnds[0], &value, sizeof value) == sizeof value;) acknowledged = value;
    close(pipeEnds[0]);
    ASSERT_GE(acknowledged, 299);

    auto prefs = SqlitePrefs::Open(path);
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->MovedAside().has_value());
    EXPECT_GE(prefs->GetInt("counter", -1), acknowledged);
    for (int i = 0; i <= acknowledged; ++i) {
        // Uses the child's own formula: key 27 holds 200 times the letter b, since 27 % 26 is 1.
        ASSERT_EQ(prefs->GetString("key" + std::to_string(i)), std::string(200, 'a' + i % 26)) << i;
    }
    EXPECT_EQ(QueryText(path, "PRAGMA integrity_check"), "ok");
}

TEST(SqlitePrefs, BrokenFilesAreMovedAsideAndAFreshStoreStarts) {
    // Each entry damages a closed, well-filled database in another way, and all of them must end
    // alike: the file is kept aside unchanged and a new store works in its place.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    } cases[] = {
        {"garbage bytes",
         [](const fs::path& path) {
             std::string bytes;
             // The bytes look random but follow from the index, so the file is the same on each
             // run.
             for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) % 256);
             TempFolder::Write(path, bytes);
         }},
        {"a text file", [](const fs::path& path) { TempFolder::Write(path, "DiamondSave=120\n"); }},
        {"a damaged header",
         [](const fs::path& path) {
             std::string bytes = TempFolder::Read(path);
             // The first 16 bytes of a database are a fixed text ending in a nul. Changing its
             // last digit spoils only the identification and leaves the pages whole.
             bytes.replace(0, 16, "SQLite format 2\0", 16);
             TempFolder::Write(path, bytes);
         }},
        {"a truncated database",
         [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
        {"damaged pages of a rollback-journal database",
         [](const fs::path& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             // Takes the database out of WAL mode before the damage, so the broken file is met in
             // the other journal mode.
             sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             std::string bytes = TempFolder::Read(path);
             // Skips the first 4096 bytes and 8 more, so the header still looks right and the
             // damage shows only when later pages are read.
             for (size_t i = 4096 + 8; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(0x5A);
             TempFolder::Write(path, bytes);
         }},
        {"damaged pages",
         [](const fs::path& path) {
             std::string bytes = TempFolder::Read(path);
             for (size_t i = 4096 + 8; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(0xA5);
             TempFolder::Write(path, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path path = folder / "prefs.db";
        {
            auto prefs = SqlitePrefs::Open(path);
            // 400 values of 300 characters come to about 120,000 bytes, enough to spread the data
            // over many pages.
            for (int i = 0; i < 400; ++i) prefs->SetString("key" + std::to_string(i), std::string(300, 'p'));
            prefs->Flush();
        }
        // A leftover log could hold good copies of pages and hide the damage. Removing a file that
        // isn't there is no error.
        fs::remove(path.string() + "-wal");
        fs::remove(path.string() + "-shm");
        c.spoil(path);
        const std::string spoiled = TempFolder::Read(path);

        // The new name carries the current time, so the clock is fixed: 08:09:10 on 1 May 2024
        // becomes 20240501-080910.
        eng::ScopedNowOverride now(eng::DateTime(2024, 5, 1, 8, 9, 10));
        eng::LogCapture log;
        auto prefs = SqlitePrefs::Open(path);
        ASSERT_NE(prefs, nullptr);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, path.string()));
        ASSERT_TRUE(prefs->MovedAside().has_value());
        EXPECT_EQ(prefs->MovedAside()->filename(), "prefs.db.corrupt-20240501-080910");
        // The failed attempt to open the file must not have altered a byte of it.
        EXPECT_EQ(TempFolder::Read(*prefs->MovedAside()), spoiled);

        prefs->SetInt("DiamondSave", 5);
        EXPECT_TRUE(prefs->Flush());
        prefs.reset();
        auto reopened = SqlitePrefs::Open(path);
        ASSERT_NE(reopened, nullptr);
        EXPECT_FALSE(reopened->MovedAside().has_value());
        EXPECT_EQ(reopened->GetInt("DiamondSave"), 5);
    }
}

// One bad page costs the values on it, not the whole store: the rest is read back into the fresh store
// and the damaged file is kept aside as it was found.
TEST(SqlitePrefs, WhatStillReadsInABrokenFileIsRestored) {
    // 402 rows are written: 400 texts, a count and a volume. A floor of 380 lets one damaged page
    // cost up to 22 of them, and 340 lets three pages cost 62.
    const struct {
        const char* name;
        int firstPage, pages;
        int atLeast;
    } cases[] = {
        {"one page in the middle", 15, 1, 380},
        {"three pages near the start", 3, 3, 340},
        {"the last page", -1, 1, 380},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path path = folder / "prefs.db";
        {
            auto prefs = SqlitePrefs::Open(path);
            for (int i = 0; i < 400; ++i) prefs->SetString("key" + std::to_string(i), std::string(300, 'p'));
            prefs->SetInt("count", 42);
            prefs->SetFloat("volume", 0.25f);
            prefs->Flush();
        }
        fs::remove(path.string() + "-wal");
        fs::remove(path.string() + "-shm");
        std::string bytes = TempFolder::Read(path);
        const size_t pageCount = bytes.size() / 4096;
        // Pages are counted from 0, so page 15 covers bytes 61440 to 65535. A first page of -1
        // stands for the last page, whatever the size of the file.
        const size_t first = c.firstPage >= 0 ? static_cast<size_t>(c.firstPage) : pageCount - 1;
        for (size_t i = first * 4096; i < (first + c.pages) * 4096 && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0xA5);
        TempFolder::Write(path, bytes);

        eng::LogCapture log;
        auto prefs = SqlitePrefs::Open(path);
        ASSERT_NE(prefs, nullptr);
        ASSERT_TRUE(prefs->MovedAside().has_value());
        EXPECT_EQ(TempFolder::Read(*prefs->MovedAside()), bytes) << "the damaged file is kept as found";
        EXPECT_GE(prefs->SalvagedRows(), c.atLeast);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "restored " + std::to_string(prefs->SalvagedRows())));
        int readable = 0;
        for (int i = 0; i < 400; ++i) {
            // The default can't be mistaken for a stored value, so a missing key is skipped, while
            // one that came back must be complete.
            const std::string value = prefs->GetString("key" + std::to_string(i), "lost");
            if (value == "lost") continue;
            EXPECT_EQ(value, std::string(300, 'p')) << "a restored value is whole";
            ++readable;
        }
        // The loop reads only the text keys, but the floor counts the count and volume rows too,
        // so 2 is added to make up for them.
        EXPECT_GE(readable + 2, c.atLeast);
        prefs.reset();
        auto reopened = SqlitePrefs::Open(path);
        ASSERT_NE(reopened, nullptr);
        EXPECT_FALSE(reopened->MovedAside().has_value()) << "the restored store is sound";
        // The first opening already wrote the rescued rows to a new file, so a second one finds
        // nothing to restore.
        EXPECT_EQ(reopened->SalvagedRows(), 0);
    }
}

TEST(SqlitePrefs, AFolderInPlaceOfTheFileIsMovedAside) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    // The folder has something in it, so it can't be dropped as empty: it must be moved along with
    // its contents.
    fs::create_directories(path / "inner");
    eng::LogCapture log;
    auto prefs = SqlitePrefs::Open(path);
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, path.string()));
    ASSERT_TRUE(prefs->MovedAside().has_value());
    EXPECT_TRUE(fs::is_directory(*prefs->MovedAside() / "inner"));
    prefs->SetInt("a", 1);
    EXPECT_EQ(prefs->GetInt("a"), 1);
    EXPECT_TRUE(fs::is_regular_file(path));
}

TEST(SqlitePrefs, AnUnreadableFileIsMovedAside) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not stop the superuser";
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    // The temporary store closes at the end of this statement, before the permissions are taken
    // away.
    SqlitePrefs::Open(path)->SetInt("a", 1);
    fs::permissions(path, fs::perms::none);
    eng::LogCapture log;
    auto prefs = SqlitePrefs::Open(path);
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, path.string()));
    ASSERT_TRUE(prefs->MovedAside().has_value());
    // The moved file keeps its lack of permissions, so only its existence is checked, not its
    // contents.
    EXPECT_TRUE(fs::exists(*prefs->MovedAside()));
    prefs->SetInt("b", 2);
    EXPECT_EQ(prefs->GetInt("b"), 2);
}

TEST(SqlitePrefs, SecondBrokenFileOnTheSameSecondGetsItsOwnName) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    // The clock stands still, so both files ask for the same time in their names and the second
    // one needs something more to tell it apart.
    eng::ScopedNowOverride now(eng::DateTime(2024, 5, 1));
    eng::LogCapture log;
    std::vector<fs::path> moved;
    for (const char* junk : {"first junk", "second junk"}) {
        TempFolder::Write(path, std::string(junk) + std::string(600, '#'));
        auto prefs = SqlitePrefs::Open(path);
        ASSERT_NE(prefs, nullptr);
        moved.push_back(prefs->MovedAside().value());
    }
    EXPECT_NE(moved[0], moved[1]);
    // Each name must still lead to its own contents, which shows that the second move didn't
    // overwrite the first file.
    EXPECT_EQ(TempFolder::Read(moved[0]).substr(0, 10), "first junk");
    EXPECT_EQ(TempFolder::Read(moved[1]).substr(0, 11), "second junk");
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.corrupt-").size(), 2u);
}

TEST(SqlitePrefs, ALockedStoreIsLeftAlone) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    {
        // A store another process keeps locked in exclusive mode.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        // In exclusive mode the connection keeps its lock after the insert has finished, so the
        // file is still locked when Open tries it.
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE t(x); INSERT INTO t VALUES(1);",
                     nullptr, nullptr, nullptr);
        eng::LogCapture log;
        // A busy file is not a broken one. Moving it aside would take it from the process that
        // uses it, so Open gives null.
        EXPECT_EQ(SqlitePrefs::Open(path), nullptr);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "in use"));
        // The lock is released here, so that the query below can read the table and show it
        // untouched.
        sqlite3_close(other);
    }
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.corrupt-").empty());
    EXPECT_EQ(QueryText(path, "SELECT x FROM t"), "1");
}

TEST(SqlitePrefs, FallsBackToMemoryWhenNoFileCanBeMade) {
    eng::LogCapture log;
    // Not even the superuser can create a folder under /proc, so the outcome doesn't depend on who
    // runs the test.
    auto prefs = SqlitePrefs::OpenOrMemory("/proc/no-such-folder/prefs.db");
    ASSERT_NE(prefs, nullptr);
    // The caller still gets a working store, but its values last only as long as the object does.
    EXPECT_NE(dynamic_cast<eng::MemoryPrefs*>(prefs.get()), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "/proc/no-such-folder/prefs.db"));
    prefs->SetInt("a", 3);
    EXPECT_EQ(prefs->GetInt("a"), 3);
}
