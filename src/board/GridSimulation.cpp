/*
 * Plays a deal greedily on the real board, without ever taking a move back, so a false result does
 * not prove that the deal is unclearable.
 */
#include "board/GridSimulation.h"

#include "board/ListShuffle.h"

bool GridSimulation::AutoClearCheck(BoardModel& board, const std::vector<int>& list,
                                    eng::Random& shuffleRandom, std::vector<TilePair>& debugClearPieceList) {
    std::vector<int> order = list;
    ShuffleList(order, shuffleRandom);
    std::vector<BoardTile>& tiles = board.Tiles();
    board.UpdateFreeStates();
    auto takeable = [&](int tile) {
        const BoardTile& t = tiles[static_cast<size_t>(tile)];
        return t.acticveFlg && t.useFlg && t.haiName != HaiName::None;
    };
    // Further passes help because an erase can free tiles that the current pass has already gone
    // by.
    for (int pass = 0; pass < PassCount; ++pass) {
        bool erased = false;
        for (int selected : order) {
            // Asked again for each tile, since an earlier erase may have removed or freed it. With
            // four free tiles of one face, the first takes the second and the third takes the
            // fourth in the same pass.
            if (!takeable(selected)) continue;
            HaiName face = tiles[static_cast<size_t>(selected)].haiName;
            for (int other : order) {
                if (other == selected || !takeable(other) ||
                    tiles[static_cast<size_t>(other)].haiName != face)
                    continue;
                debugClearPieceList.emplace_back(other, selected);
                board.Erase(other, false, false);
                board.Erase(selected, false, false);
                board.UpdateFreeStates();
                erased = true;
                break;
            }
        }
        // A pass that erased nothing changed nothing: every later pass would do the same.
        if (!erased) break;
    }
    for (int tile : order) {
        if (tiles[static_cast<size_t>(tile)].acticveFlg) return false;
    }
    return true;
}
