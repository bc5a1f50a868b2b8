/*
 * Keeps a verdict on the current board and turns a lost one into a single rewind offer. Dealt,
 * Erased and TookBack only note whether a look is due; Step, run once a frame, does the solving
 * and then checks whether the offer may open. Verdicts are stored as marks by depth in the undo
 * history, so a position reached again by undoing needs no second look. A winning order is held
 * only while no look is pending.
 */
#include "play/WinnabilityGuard.h"

#include <algorithm>

#include "board/WinnabilitySolver.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameController.h"
#include "play/RewindOffer.h"
#include "save/SaveData.h"

SolverResult WinnabilityGuard::SolveCapped(const BoardModel& board) {
    WinnabilitySolver::Limits limits;
    limits.maxNodes = NodeCap;
    limits.maxMilliseconds = TimeCapMilliseconds;
    return WinnabilitySolver(limits).Solve(board);
}

bool WinnabilityGuard::Enabled() {
    return SaveData::WinGuard() == 1;
}

// Starts the verdict over but leaves offerMade and looks as they are.
void WinnabilityGuard::Dealt() {
    winningOrder.clear();
    lastVerdict.reset();
    pending = true;
}

void WinnabilityGuard::Erased(TilePair pair) {
    EraseHistory& history = game.undo.history;
    // A position already marked lost needs no look.
    if (history.CurrentLost()) return;
    // Taking a pair of a winning order early never blocks the rest of it: what is left still wins.
    auto same = [pair](const TilePair& p) {
        // The same two tiles match in either order, so (a, b) equals (b, a).
        return p == pair || (p.first == pair.second && p.second == pair.first);
    };
    auto found = std::find_if(winningOrder.begin(), winningOrder.end(), same);
    // With a known order A, B, C, erasing B leaves A, C as the order and marks the new depth
    // winnable without calling the solver.
    if (found != winningOrder.end()) {
        winningOrder.erase(found);
        history.MarkWinnable(history.Depth());
        return;
    }
    winningOrder.clear();
    pending = true;
}

// The held order started from a later position, so it is dropped. A look is due only if this
// position carries neither mark, for example because its earlier look ran into a cap.
void WinnabilityGuard::TookBack() {
    winningOrder.clear();
    const EraseHistory& history = game.undo.history;
    pending = !history.CurrentWinnable() && !history.CurrentLost();
}

void WinnabilityGuard::Step() {
    if (!game.gameStarted || game.gameEnd || !Enabled()) return;
    if (pending && !offerMade) Look();
    if (MayOffer()) {
        // Set before opening, so the following frames cannot open the offer again.
        offerMade = true;
        offer->Open();
    }
}

void WinnabilityGuard::Look() {
    const BoardModel* model = game.board.model.get();
    if (!model) return;
    // Cleared before the answer is known, so a look cut short is not repeated every frame. Without
    // a model the flag stays set and the next frame tries again.
    pending = false;
    SolverResult result = solve ? solve(*model) : SolveCapped(*model);
    ++looks;
    lastVerdict = result.verdict;
    EraseHistory& history = game.undo.history;
    if (result.IsWinnable()) {
        history.MarkWinnable(history.Depth());
        winningOrder = std::move(result.proofLine);
    } else if (result.IsUnwinnable()) {
        history.MarkLost(history.Depth());
        eng::Log::Info("詰み: " + result.reason);
    }
}

// Asked every frame, so an offer blocked by a running item, effect or time-up panel opens as soon
// as that ends. It also needs an earlier winnable position to rewind to.
bool WinnabilityGuard::MayOffer() const {
    const EraseHistory& history = game.undo.history;
    if (offerMade || !offer || !history.CurrentLost() || !history.LastWinnable()) return false;
    // Not over the time-up panel: the stage is decided there first.
    FailedConfirmPanel* panel = game.items.failedConfirmPanel;
    const bool timeUp = panel && panel->timeOutDialog && panel->timeOutDialog->activeInHierarchy();
    return !timeUp && !game.itemUsing && !game.isEffect && !game.items.itemPending;
}

std::string WinnabilityGuard::Verdict() const {
    const EraseHistory& history = game.undo.history;
    if (history.CurrentLost()) return "unwinnable";
    if (history.CurrentWinnable()) return "winnable";
    // "pending" is given only when a look will really follow; after the offer, or with the guard
    // switched off, the answer is "unknown".
    return pending && !offerMade && Enabled() ? "pending" : "unknown";
}

void WinnabilityGuard::Publish() {
    published.emplace_back("game.winnable", [this] { return Verdict(); });
    published.emplace_back("game.rewindOffered", [this] { return offerMade ? "true" : "false"; });
    published.emplace_back("game.solverLooks", [this] { return std::to_string(looks); });
}
