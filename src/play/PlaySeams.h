#pragma once

#include <array>
#include <functional>

// The services the Game scene calls that live above it: the server's play history, the analytics events
// of play and the stage locks. The play report goes to the history service and, with the stage start, to
// the analytics; the lock default keeps the flow going (no locks) until a service plugs in its own function.
class PlaySeams {
  public:
    // One play of a stage as the history report carries it.
    struct StageReport {
        int stageId = 0;
        int result = 0;  // 0 clear, 1 no free pair, 2 time over, 3 quit
        int remainTime = 0;
        int clearTime = 0;
        int deleteBlock = 0;
        int oldStar = 0;
        int getStar = 0;
        int allStar = 0;
        std::array<int, 3> useItem{};
        std::array<int, 3> useContinue{};
        int debug = 0;
    };

    std::function<void(const StageReport&)> insertStage;
    // A stage has been read and its board is being dealt.
    std::function<void(int stageId)> stageStarted;
    // True when the stage sits behind a lock the player has not opened.
    std::function<bool(int stageId)> stageLocked;

    // The functions in use; Reset puts the stand-ins back.
    static PlaySeams& Current();
    static void Reset();

  private:
    static PlaySeams Defaults();
};
