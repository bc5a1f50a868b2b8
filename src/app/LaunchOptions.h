#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// How the game was asked to start, from the command line.
struct LaunchOptions {
    bool headless = false;
    std::optional<uint64_t> seed;
    std::optional<std::string> prefsPath;
    std::optional<int> stage;
    std::optional<std::string> scriptPath;
    std::optional<std::string> screenshotPath;
    int screenshotFrame = 60;
    // 0: no limit of its own (headless runs still stop at kHeadlessFrameCap).
    int maxFrames = 0;
    bool debug = false;
    // The stage editor; implies debug.
    bool edit = false;
    bool autoplay = false;
    // The first and last stage of a batch test of the face search.
    std::optional<std::pair<int, int>> batchTest;
    std::optional<std::string> serverUrl;
    std::optional<int> language;
    // The fault mode of the desktop's test ads ("none", "no-fill", "load-failure", "close-early").
    std::string adFault = "none";
    bool showHelp = false;
    bool showVersion = false;

    static constexpr int kHeadlessFrameCap = 36000;
};
