/*
 * Turns a parsed stage into tile records and keeps the two in step while tiles come and go.
 * Construction scans the cells for piece types, checks the footprints against each other, then
 * works out the free states. After that the cells decide what is on the board: Erase rewrites a
 * tile's four cells, and the free states in the records are stale until UpdateFreeStates or
 * UsePieceCheck runs.
 */
#include "board/BoardModel.h"

#include "board/FreeRule.h"
#include "engine/core/Log.h"

namespace {
using SlotType = SlotData::SlotType;

std::string Where(int dan, int z, int x) {
    return "(" + std::to_string(dan) + ", " + std::to_string(z) + ", " + std::to_string(x) + ")";
}
}  // namespace

BoardModel::BoardModel(MstStage parsed) : stage(std::move(parsed)), tileAt(BoardSize::CellCount, -1) {
    BuildTiles();
    CheckLayout();
    UpdateFreeStates();
}

void BoardModel::BuildTiles() {
    for (int dan = 0; dan < BoardSize::DanSize; ++dan) {
        for (int z = 0; z < BoardSize::SlotSize; ++z) {
            for (int x = 0; x < BoardSize::SlotSize; ++x) {
                SlotType type = stage.CellType(dan, z, x);
                if (!SlotData::IsPiece(type)) continue;
                // A footprint reaches one cell further in z and x, so 18 is the last start that
                // fits a grid of 20. The problem text keeps the first such tile while the scan
                // goes on.
                if (z > BoardSize::SlotSize - 2 || x > BoardSize::SlotSize - 2) {
                    // Its footprint would leave the grid: no tile is made for it.
                    eng::Log::Error("Error: 牌が盤面からはみ出しています " + Where(dan, z, x));
                    if (layoutProblem.empty())
                        layoutProblem = "a tile at " + Where(dan, z, x) + " leaves the grid";
                    continue;
                }
                BoardTile tile;
                tile.pDan = dan;
                tile.pZ = z;
                tile.pX = x;
                tile.slotType = type;
                tile.isHideGimmick = type == SlotType::Gim3;
                // The size before push_back is the index the new record gets. The scan order makes
                // indices run by layer, row and column.
                tileAt[static_cast<size_t>(CellIndex(dan, z, x))] = static_cast<int>(tiles.size());
                tiles.push_back(tile);
            }
        }
    }
}

void BoardModel::CheckLayout() {
    std::vector<int> owner(BoardSize::CellCount, -1);
    const SlotType footprintTypes[3] = {SlotType::Sub1, SlotType::Sub2, SlotType::Sub3};
    // Skipped when BuildTiles has already found a problem, and ended by the first one found here.
    for (int i = 0; i < TileCount() && layoutProblem.empty(); ++i) {
        const BoardTile& t = tiles[static_cast<size_t>(i)];
        const int cells[4][2] = {{t.pZ, t.pX}, {t.pZ, t.pX + 1}, {t.pZ + 1, t.pX}, {t.pZ + 1, t.pX + 1}};
        for (int c = 0; c < 4; ++c) {
            int& cellOwner = owner[static_cast<size_t>(CellIndex(t.pDan, cells[c][0], cells[c][1]))];
            if (cellOwner >= 0) {
                layoutProblem = "tiles at " + Where(t.pDan, t.pZ, t.pX) + " and another overlap";
                break;
            }
            cellOwner = i;
            // Cell 0 needs no check, as its piece type is what made the tile.
            if (c > 0 && stage.CellType(t.pDan, cells[c][0], cells[c][1]) != footprintTypes[c - 1]) {
                layoutProblem = "the tile at " + Where(t.pDan, t.pZ, t.pX) + " lacks its cell " +
                                Where(t.pDan, cells[c][0], cells[c][1]);
                break;
            }
        }
    }
}

int BoardModel::TileAt(int dan, int z, int x) const {
    if (!BoardSize::InGrid(dan, z, x)) return -1;
    return tileAt[static_cast<size_t>(CellIndex(dan, z, x))];
}

bool BoardModel::HoldsPiece(int tile) const {
    const BoardTile& t = tiles[static_cast<size_t>(tile)];
    return SlotData::IsPiece(stage.CellType(t.pDan, t.pZ, t.pX));
}

std::vector<int> BoardModel::HaiNamePieceList() const {
    std::vector<int> list;
    for (int i = 0; i < TileCount(); ++i) {
        if (HoldsPiece(i)) list.push_back(i);
    }
    return list;
}

void BoardModel::Erase(int tile, bool active, bool ge) {
    BoardTile& t = tiles[static_cast<size_t>(tile)];
    // Lets RestoreAll take a list that includes tiles the player took: they are passed over here.
    if (t.gameErased) return;
    t.acticveFlg = active;
    // Writing back the tile's own type makes HoldsPiece true again; None makes it false, which
    // drops the tile from HaiNamePieceList and UsePieceCheck.
    stage.SetCellType(t.pDan, t.pZ, t.pX, active ? t.slotType : SlotType::None);
    stage.SetCellType(t.pDan, t.pZ, t.pX + 1, active ? SlotType::Sub1 : SlotType::None);
    stage.SetCellType(t.pDan, t.pZ + 1, t.pX, active ? SlotType::Sub2 : SlotType::None);
    stage.SetCellType(t.pDan, t.pZ + 1, t.pX + 1, active ? SlotType::Sub3 : SlotType::None);
    t.keepFlg = false;
    if (ge) t.gameErased = true;
}

void BoardModel::RestoreAll(const std::vector<int>& list) {
    for (int tile : list) Erase(tile, true, false);
}

void BoardModel::Unerase(int tile) {
    BoardTile& t = tiles[static_cast<size_t>(tile)];
    // Cleared first, because Erase returns at once while it is set.
    t.gameErased = false;
    Erase(tile, true, false);
}

bool BoardModel::IsFreeByCells(int tile) const {
    const BoardTile& t = tiles[static_cast<size_t>(tile)];
    return FreeRule::IsFree(stage, t.pDan, t.pZ, t.pX);
}

void BoardModel::UpdateFreeStates() {
    for (int i = 0; i < TileCount(); ++i) {
        BoardTile& t = tiles[static_cast<size_t>(i)];
        // A tile off the board keeps the useFlg it last had.
        if (HoldsPiece(i)) t.useFlg = IsFreeByCells(i);
    }
}

UsePieceCheckResult BoardModel::UsePieceCheck() {
    UsePieceCheckResult result;
    for (int i = 0; i < TileCount(); ++i) {
        if (!HoldsPiece(i)) continue;
        BoardTile& t = tiles[static_cast<size_t>(i)];
        t.useFlg = IsFreeByCells(i);
        ++result.activeSlotCount;
        if (t.useFlg) result.freeTiles.push_back(i);
    }
    // Pairs among the free tiles, counted per face.
    std::vector<int> freeCount(HaiNameCount, 0);
    for (int i : result.freeTiles) {
        int face = HaiValue(tiles[static_cast<size_t>(i)].haiName);
        if (face < 0 || face >= HaiNameCount) continue;
        // Each free tile pairs with those of its face counted before it: four of one face add 0 +
        // 1 + 2 + 3 = 6 pairs.
        result.sameSlotCount += freeCount[static_cast<size_t>(face)]++;
    }
    for (int i : result.freeTiles) {
        int face = HaiValue(tiles[static_cast<size_t>(i)].haiName);
        if (face >= 0 && face < HaiNameCount && freeCount[static_cast<size_t>(face)] >= 2)
            result.sameTiles.push_back(i);
    }
    return result;
}
