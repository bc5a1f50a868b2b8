#pragma once

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

// Reads the game's command-line flags.
class CommandLine {
  public:
    struct Result {
        LaunchOptions options;
        // Empty when the flags were understood.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    static Result Parse(const std::vector<std::string>& arguments);
    static Result Parse(int argc, char** argv);
    static std::string Usage();
};
