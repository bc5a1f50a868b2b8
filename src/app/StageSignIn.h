#pragma once

#include <chrono>
#include <string>

// Signs the player in before a stage opened from the command line, as the load scene does on a normal
// start: register on the first start (log in after), then a backup that lets the server's copy replace
// the local one. Without it the run's play reports and backups name no player and are refused. It runs
// in an engine of its own before the game's first frame, so the stage's frames do not depend on how
// quickly the backend answers.
class StageSignIn {
  public:
    // False with error set when a step failed or the backend did not answer within the limit.
    static bool Run(std::chrono::steady_clock::duration limit, std::string& error);
};
