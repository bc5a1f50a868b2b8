// game_soak: the game's reliability runs, on loopback and bounded in time and count, printing one table of
// figures in the layout server_soak uses: kill -9 of the shipped game during play, hostile backends, and
// damaged save files. Each row has a pass rule for what must never happen (a broken or moved save, progress
// going backwards, a run that does not reach its end); frame gaps are reported only.
//
//   game_soak [--full] [--only kill|hostile|damaged] --game PATH-TO-boardwright

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "HostileBackend.h"
#include "SaveFile.h"
#include "engine/core/Log.h"
#include "support/SoakTable.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Keys of the rows in the save that the scenarios read, change or compare; they must match what
// the game writes, or the lookups fall back to their defaults.
constexpr const char* kLifeKey = "SaveData.LifeKey";
constexpr const char* kDiamondKey = "DiamondSave";
constexpr const char* kStarKey = "SaveData.StarDataKey";
constexpr const char* kAccountKey = "Orrin.User.UserManager.GenerateIdKey";
// Serves as the upper bound in the lives check, as the refill amount and as the value assumed when
// the save has no lives row.
constexpr int kLifeMax = 5;
// Used as both user id and group id for the run that must not be able to read its save.
constexpr int kNobody = 65534;

// An empty `only` runs every scenario; `scratch` is filled in by main and holds all files of this
// run.
struct Settings {
    bool full = false;
    std::string only;
    std::string game;
    fs::path scratch;
};

// Shared by the scenarios: each adds rows through Report, and main prints them at the end and
// takes the exit code from them.
SoakTable table;

// Figures passed without a rule keep `pass` at true, so they are shown but cannot fail the run.
void Report(const std::string& scenario, const std::string& figure, const std::string& value,
            bool pass = true) {
    table.Report(scenario, figure, value, pass);
}

std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ms", ms);
    return text;
}

// A missing row and a row with empty text look the same to callers.
std::string Lookup(const std::map<std::string, std::string>& rows, const std::string& key) {
    auto found = rows.find(key);
    return found == rows.end() ? "" : found->second;
}

// The fallback covers only a missing or empty row; text that is not a number gives 0 through atoi.
int IntOf(const std::map<std::string, std::string>& rows, const std::string& key, int fallback) {
    const std::string text = Lookup(rows, key);
    return text.empty() ? fallback : std::atoi(text.c_str());
}

// Stars per stage never go down: each digit of the record is at least the one before.
bool StarsKept(const std::string& before, const std::string& after) {
    // A record that became shorter counts as zeros: "321" to "32" fails at the third digit, "320"
    // to "32" passes. Digits added beyond the old length are not looked at.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const char now = i < after.size() ? after[i] : '0';
        if (now < before[i]) return false;
    }
    return true;
}

std::vector<std::string> PlayArgs(const fs::path& prefs, int stage, int seed) {
    return {"--headless",          "--debug", "--autoplay",  "--seed", std::to_string(seed), "--stage",
            std::to_string(stage), "--prefs", prefs.string()};
}

// A save made by the game itself: a first start with stage 1 cleared.
bool MakeSave(const Settings& settings, const fs::path& prefs) {
    // Without the old file the game has to start as if for the first time.
    fs::remove(prefs);
    GameProcess game(settings.game, PlayArgs(prefs, 1, 1));
    return game.Wait(60s) == 0;
}

// Kills the game at random moments of a stage, over and over on the same save, and checks the save
// after each kill. Damage that builds up over several kills can show this way, which a fresh save
// per run would hide.
void Kills(const Settings& settings) {
    const int kills = settings.full ? 200 : 20;
    const fs::path prefs = settings.scratch / "kill" / "prefs.db";
    fs::create_directories(prefs.parent_path());
    MakeSave(settings, prefs);
    // How long a whole stage run takes here, so the kills fall anywhere in one.
    auto start = GameProcess::Clock::now();
    { GameProcess(settings.game, PlayArgs(prefs, 2, 2)).Wait(60s); }
    // Includes process start and exit, so early kills can also fall before the stage has begun.
    const double runMs = std::chrono::duration<double, std::milli>(GameProcess::Clock::now() - start).count();
    // The fixed seed repeats the same random numbers, but the delays still scale with the measured
    // run time.
    std::mt19937 random(11);
    int killed = 0, broken = 0, moved = 0, starsLost = 0, livesOut = 0, diamondsNegative = 0, refills = 0;
    std::map<std::string, std::string> before = SaveFile::Rows(prefs);
    for (int i = 0; i < kills; ++i) {
        if (IntOf(before, kLifeKey, kLifeMax) <= 0) {
            // Lives bought back, so the runs keep playing instead of stopping at the life check.
            SaveFile::SetInt(prefs, kLifeKey, kLifeMax);
            // Read again so that the comparison after the kill starts from the refilled save.
            before = SaveFile::Rows(prefs);
            ++refills;
        }
        // With a run of 1000 ms the delay is 0 to 1200 ms, so some kills come after the normal end
        // and find the game gone. The 1 added keeps the divisor from being zero.
        const int delay = static_cast<int>(random() % static_cast<unsigned>(runMs * 1.2 + 1));
        // Stages go from 1 to 12 and start over: i = 11 plays stage 12, i = 12 plays stage 1
        // again. The seed differs in each run.
        GameProcess game(settings.game, PlayArgs(prefs, 1 + i % 12, 100 + i));
        if (game.KillAfter(std::chrono::milliseconds(delay))) ++killed;
        // KillAfter has reaped the child by now, so the game is no longer writing the save while
        // it is checked.
        if (SaveFile::IntegrityCheck(prefs) != "ok") ++broken;
        if (!SaveFile::OpensInPlace(prefs)) ++moved;
        const auto after = SaveFile::Rows(prefs);
        if (!StarsKept(Lookup(before, kStarKey), Lookup(after, kStarKey))) ++starsLost;
        const int lives = IntOf(after, kLifeKey, kLifeMax);
        if (lives < 0 || lives > kLifeMax) ++livesOut;
        if (IntOf(after, kDiamondKey, 0) < 0) ++diamondsNegative;
        // Each run is compared with the one before, so a loss is counted once, at the kill after
        // which it appeared.
        before = after;
    }
    const std::string name = "game kill -9 (" + std::to_string(kills) + " runs of a stage)";
    // No rule here: how many kills hit a running game depends on timing.
    Report(name, "killed while running", std::to_string(killed) + " of " + std::to_string(kills));
    Report(name, "kill moments spread over", Milliseconds(runMs * 1.2));
    Report(name, "save failing integrity_check", std::to_string(broken), broken == 0);
    Report(name, "save moved aside on reopening", std::to_string(moved), moved == 0);
    Report(name, "stars gone down", std::to_string(starsLost), starsLost == 0);
    Report(name, "lives outside 0..LifeMax", std::to_string(livesOut), livesOut == 0);
    Report(name, "diamonds negative", std::to_string(diamondsNegative), diamondsNegative == 0);
    Report(name, "lives bought back to go on", std::to_string(refills));
    const std::string stars = Lookup(before, kStarKey);
    // One character per stage, so this counts the stages whose digit is above '0'.
    Report(name, "stages with stars at the end",
           std::to_string(std::count_if(stars.begin(), stars.end(), [](char c) { return c > '0'; })));
}

// A script that lets frames pass one at a time, printing each frame's number as it is reached.
fs::path FrameScript(const fs::path& folder, int frames) {
    const fs::path path = folder / "frames.script";
    std::ofstream script(path);
    // Every pass makes the game print a line starting with "frame=", whose arrival time Hostile
    // uses to measure the gaps.
    for (int i = 0; i < frames; ++i) script << "frames 1\nread frame\n";
    // The quit at the end gives the game's last line its "stopped":"quit", by which Hostile knows
    // that the whole script was run.
    script << "read save.stars\nquit\n";
    return path;
}

// Plays the same script from the same seed save against each mode of HostileBackend. The game must
// reach the end of the script with exit code 0, and the account key, stars and diamonds must
// survive; times are reported without a rule.
void Hostile(const Settings& settings) {
    const fs::path folder = settings.scratch / "hostile";
    fs::create_directories(folder);
    const fs::path script = FrameScript(folder, settings.full ? 600 : 150);
    const fs::path seed = folder / "seed.db";
    MakeSave(settings, seed);
    // A known amount above zero, so that lost diamonds show up in the comparison.
    SaveFile::SetInt(seed, kDiamondKey, 50);
    // Must come before the copies below, since copy_file takes only the database file and not a
    // journal beside it.
    SaveFile::Checkpoint(seed);
    const auto seeded = SaveFile::Rows(seed);
    // Without an account, stars and diamonds to keep, the comparison below would prove nothing.
    const bool seedHolds = !Lookup(seeded, kAccountKey).empty() && !Lookup(seeded, kStarKey).empty();
    for (const std::string& mode : HostileBackend::Modes()) {
        const fs::path prefs = folder / (mode + ".db");
        // Each mode starts from its own copy, so one backend's effects cannot reach the next run.
        fs::copy_file(seed, prefs, fs::copy_options::overwrite_existing);
        // Declared before the game, so it is destroyed after it and still answers for as long as
        // the child lives.
        HostileBackend backend(mode, settings.full ? 50u << 20 : 8u << 20, settings.full ? 30s : 1s);
        std::vector<std::string> args = PlayArgs(prefs, 2, 3);
        for (const std::string& extra :
             {std::string("--script"), script.string(), std::string("--server"), backend.Url()})
            args.push_back(extra);
        GameProcess game(settings.game, args);
        const int code = game.Wait(120s);
        const auto ended = GameProcess::Clock::now();
        double longest = 0, firstFrame = 0;
        int marks = 0;
        // Starting from the process start makes the first gap the time to the first frame.
        auto previous = game.Started();
        for (const auto& line : game.Lines()) {
            if (line.text.rfind("frame=", 0) != 0) continue;
            // The first mark goes to firstFrame and the later ones to longest. Marks at 900, 916
            // and 960 ms after the start give a first frame of 900 ms and a longest gap of 44 ms,
            // so the slow start does not hide a stall in play.
            const double gap = std::chrono::duration<double, std::milli>(line.at - previous).count();
            (marks == 0 ? firstFrame : longest) = std::max(marks == 0 ? firstFrame : longest, gap);
            previous = line.at;
            ++marks;
        }
        // The exit code alone would not show whether the script was run to its last command.
        const bool reachedEnd = !game.Lines().empty() &&
                                game.Lines().back().text.find("\"stopped\":\"quit\"") != std::string::npos;
        const auto after = SaveFile::Rows(prefs);
        // The account key must be identical, while stars and diamonds may grow during play. A
        // diamond row that is gone counts as 0 and fails against the seeded 50.
        const bool kept = seedHolds && Lookup(after, kAccountKey) == Lookup(seeded, kAccountKey) &&
                          StarsKept(Lookup(seeded, kStarKey), Lookup(after, kStarKey)) &&
                          IntOf(after, kDiamondKey, 0) >= IntOf(seeded, kDiamondKey, 0) &&
                          SaveFile::IntegrityCheck(prefs) == "ok";
        const std::string name = "hostile backend: " + mode;
        Report(name, "script ran to its end, exit code",
               std::to_string(code) + ", " + std::to_string(marks) + " frames marked",
               code == 0 && reachedEnd);
        Report(name, "wall time to the first frame (sign-in waits up to 10 s)", Milliseconds(firstFrame));
        Report(name, "longest wall gap between frames", Milliseconds(longest));
        Report(name, "wall time of the whole run",
               Milliseconds(std::chrono::duration<double, std::milli>(ended - game.Started()).count()));
        Report(name, "requests answered so", std::to_string(backend.Requests()));
        Report(name, "save kept (account key, stars, diamonds)", kept ? "yes" : "no", kept);
    }
}

// Adds rows the game does not use, so the file spans pages and a damaged page leaves others readable;
// writes the journal back so the file alone is the whole save.
void Pad(const fs::path& path, int rows) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // One transaction for all rows, so SQLite commits once and not after every insert.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < rows; ++i) {
        // The value is one letter 120 times, chosen by the row number: row 27 gets 'b'. Damaged
        // later compares these texts with what the game restored.
        const std::string sql = "INSERT OR REPLACE INTO prefs VALUES ('Soak.Filler." + std::to_string(i) +
                                "', 3, '" + std::string(120, static_cast<char>('a' + i % 26)) + "')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Has to follow the COMMIT, because SQLite cannot leave WAL mode inside a transaction.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Replaces `length` bytes from `offset` with junk that depends only on `seed`, so the same damage
// can be made again. Callers keep the range inside the file, which leaves its size as it was.
void Overwrite(const fs::path& path, std::size_t offset, std::size_t length, unsigned seed) {
    // Opening for both reading and writing keeps the other bytes; output alone would empty the
    // file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::mt19937 random(seed);
    std::string junk(length, ' ');
    for (char& c : junk) c = static_cast<char>(random() % 256);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The file's page size and the page (from 0) holding the row whose value is `value`.
std::pair<std::size_t, std::size_t> PageOf(const fs::path& path, const std::string& value) {
    const std::string bytes = ReadAll(path);
    std::size_t pageSize = 4096;
    // SQLite stores the page size in bytes 16 and 17, high byte first: 0x10 0x00 is 4096. A file
    // too short to have them keeps the default.
    if (bytes.size() > 17)
        pageSize =
            (std::size_t(static_cast<unsigned char>(bytes[16])) << 8) | static_cast<unsigned char>(bytes[17]);
    // 65536 does not fit in two bytes, so the file format writes it as 1.
    if (pageSize == 1) pageSize = 65536;
    // An empty value would be found at offset 0, so it is treated as not found.
    const std::size_t at = value.empty() ? std::string::npos : bytes.find(value);
    // With pages of 4096 bytes, a value at offset 9000 is on page 2. Not found gives page 0, which
    // DamagePagesBesideTheKey leaves alone anyway.
    return {pageSize, at == std::string::npos ? 0 : at / pageSize};
}

// Overwrites the last two pages of the file that do not hold the account key.
void DamagePagesBesideTheKey(const fs::path& path, const std::string& account) {
    const auto [pageSize, keyPage] = PageOf(path, account);
    int damaged = 0;
    // Walks back from the last page and stops before page 0, which holds the file header and the
    // schema. With 6 pages and the key on page 4, pages 5 and 3 are damaged.
    for (std::size_t page = fs::file_size(path) / pageSize; page-- > 1 && damaged < 2;) {
        if (page == keyPage) continue;
        // The page number in the seed gives each page different junk.
        Overwrite(path, page * pageSize, pageSize, 3 + static_cast<unsigned>(page));
        ++damaged;
    }
}

using Damage = std::function<void(const fs::path&)>;

// Names each kind of damage with the function that does it to a save. Damaged compares some of
// these names to choose its rules, so a renamed entry has to be renamed there too. The account key
// is captured by value, so the function does not depend on the caller's string.
std::vector<std::pair<std::string, Damage>> Damages(const std::string& account) {
    return {
        {"garbage", [](const fs::path& p) { Overwrite(p, 0, fs::file_size(p), 1); }},
        {"text", [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << "my save, do not touch\n"; }},
        {"damaged header", [](const fs::path& p) { Overwrite(p, 0, 100, 2); }},
        {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 3); }},
        {"damaged pages", [account](const fs::path& p) { DamagePagesBesideTheKey(p, account); }},
        {"zero bytes", [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"a folder",
         [](const fs::path& p) {
             // The file must go before a folder can take its name. The folder inside keeps it from
             // being empty, so a plain remove cannot delete it.
             fs::remove(p);
             fs::create_directories(p / "inside");
         }},
        {"unreadable", [](const fs::path& p) { fs::permissions(p, fs::perms::none); }},
    };
}

// Takes the number from the game's own message on standard error: "Prefs: restored 42" gives "42".
// Without the message the count is "0".
std::string RestoredCount(const std::string& errors) {
    const std::string marker = "Prefs: restored ";
    const std::size_t at = errors.find(marker);
    if (at == std::string::npos) return "0";
    return std::to_string(std::atoi(errors.c_str() + at + marker.size()));
}

// Looks beside the save for a name that starts with its own name and ".corrupt-", for example
// "prefs.db.corrupt-1". Each kind of damage has its own folder, so a file kept by another kind is
// not counted.
bool KeptAside(const fs::path& prefs) {
    for (const auto& entry : fs::directory_iterator(prefs.parent_path()))
        if (entry.path().filename().string().rfind(prefs.filename().string() + ".corrupt-", 0) == 0)
            return true;
    return false;
}

// Damages a copy of one padded save in each way from Damages, starts the game on it and checks
// that it runs, keeps the damaged file and brings back no altered rows. The seed itself stays
// whole, so every kind starts from the same content.
void Damaged(const Settings& settings) {
    const fs::path folder = settings.scratch / "damaged";
    fs::create_directories(folder);
    const fs::path seed = folder / "seed.db";
    MakeSave(settings, seed);
    Pad(seed, settings.full ? 400 : 150);
    // Read before any damage, as the reference for restored rows and for the account key.
    const auto written = SaveFile::Rows(seed);
    const std::string account = Lookup(written, kAccountKey);
    int kind = 0;
    for (const auto& [name, damage] : Damages(account)) {
        const fs::path run = folder / std::to_string(++kind);
        fs::create_directories(run);
        const fs::path prefs = run / "prefs.db";
        fs::copy_file(seed, prefs);
        damage(prefs);
        // Root reads any file, so the unreadable one is opened by a user without rights to it.
        const bool asNobody = name == "unreadable" && ::geteuid() == 0;
        // The other user needs write access to the folder, since renaming the damaged save and
        // creating a new one both change the folder and not just the file.
        if (asNobody) {
            ::chown(run.c_str(), kNobody, kNobody);
            fs::permissions(run, fs::perms::all);
        }
        GameProcess game(settings.game,
                         {"--headless", "--frames", "90", "--seed", "4", "--prefs", prefs.string()},
                         asNobody ? kNobody : -1);
        const int code = game.Wait(60s);
        const bool aside = KeptAside(prefs);
        const auto now = SaveFile::Rows(prefs);
        const std::string key = Lookup(now, kAccountKey);
        // Rows the game never writes must come back exactly as they were, or not at all.
        const bool rowsMatch = std::all_of(now.begin(), now.end(), [&](const auto& row) {
            // Rows the game may change itself are passed over; only the filler from Pad has a
            // fixed expected value.
            if (row.first.rfind("Soak.", 0) != 0) return true;
            auto original = written.find(row.first);
            return original != written.end() && original->second == row.second;
        });
        // With its page whole, the account key must survive the salvage.
        const bool keyMustSurvive = name == "damaged pages";
        const std::string scenario = "damaged save: " + name;
        Report(scenario, "game started and ran, exit code", std::to_string(code), code == 0);
        // An empty file has no content to keep, so that kind passes either way.
        Report(scenario, "damaged file kept aside", aside ? "yes" : "no", aside || name == "zero bytes");
        Report(scenario, "rows restored of rows written",
               RestoredCount(game.Errors()) + " of " + std::to_string(written.size()), rowsMatch);
        // For the other kinds a new account is reported but accepted.
        Report(scenario, "account key", key == account ? "kept" : "not kept (a new account)",
               !keyMustSurvive || key == account);
        // With an error code the call does not throw, so a save that is missing or cannot be
        // changed does not end the scenario.
        std::error_code ignored;
        fs::permissions(prefs, fs::perms::owner_all, ignored);
    }
}

}  // namespace

// Exit code 2 means wrong arguments, 1 that some row broke its rule, 0 that every row passed.
int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--full") {
            settings.full = true;
        } else if (arg == "--only" && i + 1 < argc) {
            settings.only = argv[++i];
        } else if (arg == "--game" && i + 1 < argc) {
            settings.game = argv[++i];
        } else {
            std::cerr << "usage: game_soak [--full] [--only kill|hostile|damaged] --game BINARY\n";
            return 2;
        }
    }
    if (settings.game.empty()) {
        std::cerr << "game_soak: --game BINARY is needed\n";
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);
    eng::Log::SetConsoleEnabled(false);
    // The process id keeps two soaks running at once out of each other's files.
    settings.scratch = fs::temp_directory_path() / ("soakgame-" + std::to_string(::getpid()));
    // The names are the values --only accepts, and without it the scenarios run in this order.
    const std::vector<std::pair<std::string, std::function<void(const Settings&)>>> scenarios = {
        {"kill", Kills}, {"hostile", Hostile}, {"damaged", Damaged}};
    for (const auto& [name, run] : scenarios)
        if (settings.only.empty() || settings.only == name) run(settings);
    // The figures are held in the table, so the files can go before it is printed.
    fs::remove_all(settings.scratch);
    table.Print();
    return table.AllPassed() ? 0 : 1;
}
