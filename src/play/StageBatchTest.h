#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

// The batch test from the command line: each stage of a range is dealt eleven times by the face
// search, the attempts of every deal go to the relevance file, and the progress and the time the
// whole run took are printed.
class StageBatchTest {
  public:
    // Tests stages from..to of the built-in table (of the developer's stage file with developerFiles)
    // and appends the record to the relevance file in dataFolder. Returns the process's exit code: 0,
    // or 1 when a stage could not be read or dealt.
    static int Run(int from, int to, bool developerFiles, uint64_t seed,
                   const std::filesystem::path& dataFolder, std::FILE* out);
    // The same in the game's data folder, printing to the standard output.
    static int Run(int from, int to, bool developerFiles, uint64_t seed);
};
