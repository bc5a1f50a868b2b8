/*
 * Runs the deal-and-simulate loop as a small state machine. Start checks the board, chooses the
 * simulation and makes the first attempt; each Step then judges the previous attempt and either
 * makes another or closes the search through Finish. The attempts share the board, so its tiles
 * are restored before every new deal and once more at the end.
 */
#include "board/FaceSearch.h"

#include "board/GridSimulation.h"
#include "engine/core/Log.h"

FaceSearch::FaceSearch(BoardModel& board, eng::Random& shuffleRandom, eng::Random& pickRandom,
                       FaceDealer::Mode mode, Simulation simulation)
    : board(board),
      shuffleRandom(shuffleRandom),
      pickRandom(pickRandom),
      mode(mode),
      simulation(simulation) {}

FaceSearch::Status FaceSearch::Refuse(const std::string& message) {
    consoleMessage = message;
    consoleMessageIsError = true;
    eng::Log::Error(message);
    status = Status::NotDealt;
    return status;
}

FaceSearch::Status FaceSearch::Start() {
    int tiles = board.TileCount();
    // Only a normal deal needs a multiple of four; a shuffle reuses the faces that are already
    // there.
    if (mode == FaceDealer::Mode::Normal && (tiles == 0 || tiles % 4 != 0)) {
        return Refuse("Error: 4の倍数ではないのでクリアチェック不可");
    }
    compact.reset();
    if (simulation == Simulation::Auto) {
        if (board.IsWellFormed()) {
            compact = std::make_unique<CompactBoard>(board);
        } else {
            eng::Log::Warning("盤面の形が不正なため、セル単位でクリアチェックします: " +
                              board.LayoutProblem());
        }
    }
    clearCheckSuccess = false;
    thinkCount = 0;
    autoClearFlg = true;
    // Set before the first attempt, because a refused deal overwrites it with NotDealt.
    status = Status::Running;
    DealAndSimulate();
    return status;
}

bool FaceSearch::DealAndSimulate() {
    haiNamePieceList = board.HaiNamePieceList();
    // The simulations append to this list, so it must be emptied for each attempt.
    debugClearPieceList.clear();
    std::string error;
    if (!FaceDealer::Deal(board.Tiles(), haiNamePieceList, mode, shuffleRandom, pickRandom, &error)) {
        Refuse("Error: 牌を配れません: " + error);
        return false;
    }
    if (compact) {
        clearCheckSuccess =
            compact->AutoClearCheck(board.Tiles(), haiNamePieceList, shuffleRandom, debugClearPieceList);
    } else {
        clearCheckSuccess =
            GridSimulation::AutoClearCheck(board, haiNamePieceList, shuffleRandom, debugClearPieceList);
    }
    return true;
}

FaceSearch::Status FaceSearch::Step() {
    if (status != Status::Running) return status;
    // Counts the attempt already made, by Start or the previous Step. At 999 one more is allowed,
    // and at 1000 the search ends, which makes 1000 attempts in all.
    ++thinkCount;
    eng::Log::Info("HaiNameSet: thinkCount " + std::to_string(thinkCount));
    if (autoClearFlg && !clearCheckSuccess && thinkCount < LimitThinkCount) {
        // Tiles must be back on the board before the free states are recomputed and the next deal
        // is simulated.
        board.RestoreAll(haiNamePieceList);
        board.UpdateFreeStates();
        DealAndSimulate();
        return status;
    }
    return Finish();
}

FaceSearch::Status FaceSearch::Finish() {
    eng::Log::Info(std::string("clearCheckSuccess: ") + (clearCheckSuccess ? "True" : "False"));
    // Tested first, so an interrupted search reports Interrupted even when its last attempt
    // succeeded.
    if (!autoClearFlg) {
        consoleMessage = "Error: クリアチェックを中断しました";
        consoleMessageIsError = true;
        status = Status::Interrupted;
    } else if (clearCheckSuccess) {
        consoleMessage =
            "クリア判定終了:クリア可能なステージです \n今回の思考回数:" + std::to_string(thinkCount);
        consoleMessageIsError = false;
        status = Status::Cleared;
    } else {
        consoleMessage =
            "Error: クリアチェックの思考回数が上限" + std::to_string(LimitThinkCount) + "を超えました";
        consoleMessageIsError = true;
        status = Status::LimitReached;
    }
    if (consoleMessageIsError) {
        eng::Log::Error(consoleMessage);
    } else {
        eng::Log::Info(consoleMessage);
    }
    // The simulation may have erased tiles on the cells; the deal stands with every tile back.
    board.RestoreAll(haiNamePieceList);
    board.UpdateFreeStates();
    autoClearFlg = false;
    return status;
}
