#pragma once

// The board grid's fixed sizes (the Game scene's controller exposes them under the same names).
struct BoardSize {
    static constexpr int SlotSize = 20;      // cells per row and rows per layer
    static constexpr int MassSize = 10;      // whole tiles across a row
    static constexpr int DanSize = 10;       // layers, 0 at the bottom
    static constexpr int HaiMax = 200;       // most tiles the extended face set can serve
    static constexpr int HaiMaxSmall = 136;  // most tiles the standard face set can serve
    static constexpr int CellsPerLayer = SlotSize * SlotSize;
    static constexpr int CellCount = CellsPerLayer * DanSize;

    static constexpr bool InGrid(int dan, int z, int x) {
        return dan >= 0 && dan < DanSize && z >= 0 && z < SlotSize && x >= 0 && x < SlotSize;
    }
};
