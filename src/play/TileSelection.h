#pragma once

#include <glm/glm.hpp>

#include "board/HaiName.h"

namespace eng {
class Object;
}  // namespace eng
class DustGimmick;
class GameController;
class Piece;

// Taps on the board and what they do: it selects a free tile, erases a matching pair with its
// sparkle and its gimmick, marks the free tiles and judges the board clear or stuck.
class TileSelection {
  public:
    explicit TileSelection(GameController& game) : game(game) {}

    // Scene references, set by the scene builder.
    eng::Object* effect3dEraseNormal = nullptr;
    eng::Object* bucketGimmickObject = nullptr;
    DustGimmick* dustGimmick = nullptr;

    Piece* keepPiece = nullptr;
    int deleteBlock = 0;
    int eraseCount = 0;

    // Marks the free tiles (and the free pairs while the hint runs) and judges the board.
    void UsePieceCheck();
    void ResultJudge(int activeSlotCount, int sameSlotCount);
    // A tile chosen: selects it, drops the selection, or erases it with the kept tile.
    void EraseJudge(Piece* tempPiece, bool gameErased);
    // Takes this frame's tap on the board, if any.
    void GameTouchCheck();
    // The gimmick of an erased pair: dust, a time penalty, or just the sound.
    void EraseAction(Piece* piece1, Piece* piece2);
    // Counts an erase and turns the time tiles' faces.
    void UpdatePiece();
    eng::Object* GenerateEffect(eng::Object* effect, const glm::vec3& position);

  private:
    GameController& game;
};
