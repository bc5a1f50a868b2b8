#pragma once

#include <vector>

#include "engine/core/Routine.h"

namespace eng {
class Object;
}  // namespace eng
class GameController;

// The shuffle's show: copies of the tiles fly to a heap while the faces are dealt again, then each
// flies back to a tile that now carries its face.
class ShuffleShow {
  public:
    explicit ShuffleShow(GameController& game) : game(game) {}

    // Scene references, set by the scene builder.
    eng::Object* shuffleDummyParent = nullptr;
    eng::Object* shuffleDummyEndObject = nullptr;
    eng::Object* shuffleEffectGuard = nullptr;
    eng::Object* shuffleEffect = nullptr;

    bool shuffleEffectFlg = false;
    int shuffleEffectVoltage = 0;
    bool shuffleEffectWait = false;
    std::vector<eng::Object*> shuffleDummyPieceList;

    // Sends the copies to the heap; the re-deal runs meanwhile.
    void StartShuffleEffect();
    // Called by a copy whose flight ended: once all have landed, the next leg starts.
    void ShuffleEffectEnd1(eng::Object* dummy);

  private:
    GameController& game;

    eng::Routine ShuffleEffectEnd2();
};
