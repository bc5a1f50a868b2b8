#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/NamedValues.h"
#include "engine/core/Routine.h"
#include "save/StageSnapshot.h"

class GameController;
class MstStage;

// Keeps the board of the stage in play in the save whenever it changes (an erase, an item, the
// selection, a whole second of the clock or of an item's timer, play held or going on), and puts a kept
// board back as it stood when the player takes the stage up again after the game was killed. A kill
// never gives time back: a board written while the clock ran comes back with the time cut to the whole
// second, which the clock had not yet passed when the next write would have come.
class StageResume {
  public:
    explicit StageResume(GameController& game);

    // The board the next Game scene opens with instead of a new deal (no life is spent for it).
    static void Continue(const StageSnapshot& snapshot);
    // The kept board when it belongs to this game's stage table; one that does not is dropped with a log
    // line.
    static std::optional<StageSnapshot> Kept();
    // The player gave the kept board up: the play is reported as a quit and the board is dropped.
    static void GiveUp(const StageSnapshot& snapshot);
    static std::uint64_t LayoutOf(const MstStage& stage);
    // The time, hint and stop seconds a kept board comes back with.
    static StageSnapshot AsResumed(StageSnapshot snapshot);

    // True when this scene opens a kept board instead of dealing one.
    bool Pending() const;
    // Builds the kept board on the tiles made for the stage and starts play; deals afresh when the kept
    // board does not fit them.
    eng::Routine Restore();
    // Once a frame, after the parts of play have stepped: writes the board when it changed.
    void Update();
    // The stage has ended (a result, a quit): the kept board goes.
    void Drop();
    StageSnapshot Capture() const;
    // The board as a script reads it: each tile in board order by its face, "-" once erased, "?" before a
    // covered face, "*" after the selected tile.
    std::string BoardText() const;

  private:
    static inline std::optional<StageSnapshot> pending;

    GameController& game;
    std::optional<StageSnapshot> lastWritten;
    bool restoring = false;
    bool resumed = false;
    bool ended = false;
    std::vector<eng::NamedValueScope> published;

    bool Steady() const;
    bool Fits(const StageSnapshot& snapshot) const;
    void Apply(const StageSnapshot& snapshot);
    // The snapshot with its times cut to whole seconds: a change worth a write.
    static StageSnapshot Coarse(StageSnapshot snapshot);
};
