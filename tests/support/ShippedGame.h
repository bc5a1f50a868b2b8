#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"

// Helpers for tests that run the shipped game and server as their own processes: scratch folders, a
// boardwright-server on a free port, a headless scripted run and what it printed.
namespace shipped {

using namespace std::chrono_literals;

// A fresh folder under the temporary directory, named after the test process and `name`.
inline std::filesystem::path Scratch(const std::string& prefix, const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline size_t CountLines(const std::string& log, const std::string& needle) {
    size_t count = 0;
    for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++count;
    return count;
}

// A boardwright-server on a free loopback port with its database in `dir`.
class Server {
  public:
    Server(const std::string& binary, const std::filesystem::path& dir)
        : db((dir / "server.db").string()), process_(binary, {"--port", "0", "--db", db}) {
        EXPECT_TRUE(process_.WaitForOutput("\n", 10s)) << process_.err;
        url = process_.out.substr(0, process_.out.find('\n'));
    }
    // Stops it cleanly, so every request it answered is in its log.
    const std::string& Stop() {
        process_.Signal(SIGTERM);
        EXPECT_EQ(process_.Wait(10s), 0);
        return process_.err;
    }
    std::string db;
    std::string url;

  private:
    ChildProcess process_;
};

struct RunResult {
    int code = -1;
    nlohmann::json summary;
    std::string out;
    std::string err;
};

inline nlohmann::json LastLineJson(const std::string& out) {
    std::string text = out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return nlohmann::json::parse(text.substr(text.find_last_of('\n') + 1), nullptr, false);
}

inline RunResult Finish(ChildProcess& game) {
    RunResult run;
    run.code = game.Wait(90s);
    run.out = game.out;
    run.err = game.err;
    run.summary = LastLineJson(game.out);
    return run;
}

// A headless run of `script` (written to dir/run.txt) with seed 7 and the `extra` flags.
inline std::vector<std::string> GameArguments(const std::filesystem::path& dir, const std::string& script,
                                              std::vector<std::string> extra) {
    std::ofstream(dir / "run.txt") << script;
    std::vector<std::string> arguments = {"--headless", "--seed", "7", "--script",
                                          (dir / "run.txt").string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

}  // namespace shipped
