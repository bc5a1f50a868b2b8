#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/CompactBoard.h"
#include "board/FaceDealer.h"
#include "engine/core/Random.h"

// The search for a clearable deal, one attempt per step so the Game scene can spread it over frames:
// deal, play the deal greedily in simulation, and deal again after a failure, up to 1 000 attempts.
// When it ends every tile of the deal is on the board with its face, and debugClearPieceList holds
// the erase order of the last simulation.
class FaceSearch {
  public:
    static constexpr int LimitThinkCount = 1000;

    enum class Status { Running, Cleared, LimitReached, Interrupted, NotDealt };
    // Which form of the simulation plays: the compact model where the layout allows it, or always
    // the cell grid.
    enum class Simulation { Auto, Grid };

    FaceSearch(BoardModel& board, eng::Random& shuffleRandom, eng::Random& pickRandom,
               FaceDealer::Mode mode = FaceDealer::Mode::Normal, Simulation simulation = Simulation::Auto);

    // The first step: checks the board, deals and runs the first simulation. Running, or NotDealt
    // (with an error in the log) when the board cannot be dealt.
    Status Start();
    // A later step: ends the search, or restores the board, deals again and simulates once more.
    Status Step();
    // Clearing autoClearFlg: the search ends after the current attempt.
    void Interrupt() { autoClearFlg = false; }

    Status CurrentStatus() const { return status; }
    int ThinkCount() const { return thinkCount; }
    bool ClearCheckSuccess() const { return clearCheckSuccess; }
    bool UsesCompactModel() const { return compact != nullptr; }
    const std::vector<int>& HaiNamePieceList() const { return haiNamePieceList; }
    const std::vector<TilePair>& DebugClearPieceList() const { return debugClearPieceList; }
    // The developer console's closing line for the search, and whether it is an error.
    const std::string& ConsoleMessage() const { return consoleMessage; }
    bool ConsoleMessageIsError() const { return consoleMessageIsError; }

  private:
    BoardModel& board;
    eng::Random& shuffleRandom;
    eng::Random& pickRandom;
    FaceDealer::Mode mode;
    Simulation simulation;
    std::unique_ptr<CompactBoard> compact;

    Status status = Status::Running;
    int thinkCount = 0;
    bool clearCheckSuccess = false;
    bool autoClearFlg = false;
    std::vector<int> haiNamePieceList;
    std::vector<TilePair> debugClearPieceList;
    std::string consoleMessage;
    bool consoleMessageIsError = false;

    bool DealAndSimulate();
    Status Finish();
    Status Refuse(const std::string& message);
};
