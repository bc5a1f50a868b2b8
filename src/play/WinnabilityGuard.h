#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/SolverResult.h"
#include "engine/core/NamedValues.h"

class GameController;
class RewindOffer;

// Watches the board for the erase that leaves it unwinnable: after each player's erase it asks the
// winnability solver about the new position (a pair of the last winning order keeps the board
// winnable without asking), and the first time in a stage that the answer is "unwinnable" it offers
// to rewind to the last winnable position. An answer cut short by a cap counts as not known and
// never brings the offer. Off when the player switched it off in the settings.
class WinnabilityGuard {
  public:
    // A look's budget: positions expanded and milliseconds, whichever runs out first. Over the openings
    // of the 200 stages and thousands of positions played from them, all but a few in a thousand are
    // settled within it, most in well under a millisecond; the time cap holds the rare slow one to a
    // quarter of a frame. A look that reaches either is "not known".
    static constexpr int64_t NodeCap = 20'000;
    static constexpr double TimeCapMilliseconds = 8.0;

    explicit WinnabilityGuard(GameController& game) : game(game) {}

    // Scene reference, set by the scene builder.
    RewindOffer* offer = nullptr;

    // Answers a look at a position; the solver with the caps unless replaced (a test's fixed answer).
    std::function<SolverResult(const BoardModel&)> solve;

    // The stage's one offer has been made (taken or declined).
    bool offerMade = false;
    // Looks the solver took in this play, and what the last one answered.
    int looks = 0;
    std::optional<SolverResult::Verdict> lastVerdict;

    static bool Enabled();
    // The solver as the guard asks it, node cap and all.
    static SolverResult SolveCapped(const BoardModel& board);
    // A new deal: the position is looked at afresh.
    void Dealt();
    // A pair the player erased (after the history recorded it).
    void Erased(TilePair pair);
    // Pairs taken back: the position is one already seen.
    void TookBack();
    // One frame: looks at a position waiting for it, and makes the offer when it is lost.
    void Step();
    // The current position as far as known: "winnable", "unwinnable", "unknown" or "pending".
    std::string Verdict() const;
    void Publish();

  private:
    GameController& game;
    bool pending = false;
    // A winning order from the current position, while it is known.
    std::vector<TilePair> winningOrder;
    std::vector<eng::NamedValueScope> published;

    void Look();
    bool MayOffer() const;
};
