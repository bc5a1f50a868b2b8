#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// One run of the shipped game as a child process: its standard output is read line by line with the wall
// time each line arrived, its standard error kept whole; it can be waited for or killed with SIGKILL.
class GameProcess {
  public:
    using Clock = std::chrono::steady_clock;
    struct Line {
        Clock::time_point at;
        std::string text;
    };

    // With `uid` at 0 or above, the game runs as that user (when this process may switch to it).
    GameProcess(const std::string& binary, const std::vector<std::string>& args, int uid = -1);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads output until the game exits or `limit` passes (then it is killed); the exit code, or -signal.
    int Wait(std::chrono::milliseconds limit);
    // Lets the game run for `delay`, then kills it with SIGKILL; true when it was still running then.
    bool KillAfter(std::chrono::milliseconds delay);

    const std::vector<Line>& Lines() const { return lines_; }
    const std::string& Errors() const { return errors_; }
    Clock::time_point Started() const { return started_; }

  private:
    // Reads what is ready on either pipe until `until`; false once both pipes are closed.
    bool Pump(Clock::time_point until);
    int Reap(bool block);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    int status_ = 0;
    bool reaped_ = false;
    std::string partial_;
    std::string errors_;
    std::vector<Line> lines_;
    Clock::time_point started_;
};
