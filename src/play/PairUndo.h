#pragma once

#include <string>
#include <vector>

#include "engine/core/NamedValues.h"
#include "play/EraseHistory.h"

namespace eng {
class Button;
class Image;
}  // namespace eng
class GameController;
class Piece;

// Taking erased pairs back in the Game scene: the undo button takes back the last pair, free, for
// EraseHistory::UndoWindow seconds of play after its erase (one step: the pair before it stays
// erased); the rewind takes the board back to its last winnable position. A pair taken back returns
// as it was, its time pair's penalty with it, and the time tiles' state goes back one erase; the
// seconds played and dust already blown stay as they are.
class PairUndo {
  public:
    explicit PairUndo(GameController& game) : game(game) {}

    // Scene references, set by the scene builder.
    eng::Button* undoButton = nullptr;
    // Filled by the share of the undo's window still left.
    eng::Image* undoGauge = nullptr;

    EraseHistory history;
    // Pairs taken back in this play, by the undo and by rewinds.
    int undoneCount = 0;

    // A player's erase: the tapped tile, the selection and the seconds the erase took from the clock.
    void Recorded(const Piece& tapped, const Piece& kept, float penalty);
    // One frame: notices a new deal, runs the window down while play runs, sets the button.
    void Step();
    // Whether the undo button takes the last pair back now.
    bool CanUndo() const;
    // The undo button.
    void UndoLast();
    // Takes the board back to its last winnable position; false when none is known behind it.
    bool RewindToLastWinnable();
    void Publish();

  private:
    GameController& game;
    bool wasStarted = false;
    std::vector<eng::NamedValueScope> published;

    void TakeBack(const EraseHistory::Entry& entry);
    void AfterTakeBack();
};
