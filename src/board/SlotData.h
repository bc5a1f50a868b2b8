#pragma once

#include <array>

class Piece;

// One cell of the 20 x 20 x 10 board grid: its type (which part of which kind of tile lies here, or
// nothing), its place, and the tile object covering it once the board is built.
class SlotData {
  public:
    enum class SlotType : int {
        None = 0,
        Main = 1,
        Sub1 = 2,
        Sub2 = 3,
        Sub3 = 4,
        Gim1 = 5,
        Gim2 = 6,
        Gim3 = 7
    };

    // The types a tile's top-left cell may carry.
    static constexpr std::array<SlotType, 4> pieceSlotTypeList = {SlotType::Main, SlotType::Gim1,
                                                                  SlotType::Gim2, SlotType::Gim3};

    Piece* piece = nullptr;
    int dan = 0;
    int z = 0;
    int x = 0;

    SlotData() = default;
    SlotData(SlotType slotType, int dan, int z, int x);

    SlotType slotType() const { return _slotType; }
    void SetSlotType(SlotType type) { _slotType = type; }

    static bool IsPiece(SlotType slotType);
    void PieceInitialize(Piece* tile) { piece = tile; }

    // The stage text's character for a type and back; unknown characters are empty cells.
    static SlotType TypeFromChar(char c);
    static char CharFromType(SlotType type);

  private:
    SlotType _slotType = SlotType::None;
};
