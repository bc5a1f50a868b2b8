/*
 * Plays greedy clearing attempts on counters instead of cells. The constructor turns footprints
 * into blocker links that later attempts reuse. AutoClearCheck shuffles the tiles, loads the
 * starting counters, groups the tiles by face and marks those that can be taken in a bit set; it
 * then walks the marks, and each erase lowers its neighbours' counters, which may free tiles and
 * mark more. The steps share the scratch arrays, so order, positionOf and face must be filled
 * before the buckets and marks are.
 */
#include "board/CompactBoard.h"

#include <algorithm>
#include <array>

#include "board/ListShuffle.h"

namespace {
using SlotType = SlotData::SlotType;

int CellIndex(int dan, int z, int x) {
    return (dan * BoardSize::SlotSize + z) * BoardSize::SlotSize + x;
}
}  // namespace

CompactBoard::CompactBoard(const BoardModel& board) : tileCount(board.TileCount()) {
    const std::vector<BoardTile>& tiles = board.Tiles();
    const MstStage& stage = board.Stage();
    // Which tile's footprint each cell belongs to.
    std::vector<int> owner(BoardSize::CellCount, -1);
    for (int i = 0; i < tileCount; ++i) {
        const BoardTile& t = tiles[static_cast<size_t>(i)];
        for (int dz = 0; dz < 2; ++dz) {
            for (int dx = 0; dx < 2; ++dx)
                owner[static_cast<size_t>(CellIndex(t.pDan, t.pZ + dz, t.pX + dx))] = i;
        }
    }
    // (blocker, tile << 2 | counter) links, one per distinct blocking tile and counter.
    std::vector<std::pair<int, uint32_t>> links;
    fixedState.assign(static_cast<size_t>(tileCount), TileState{});
    // Counts cells no tile owns as one blocker per side at most. No link lowers that count, so the
    // side stays closed.
    auto collect = [&](int i, int dan, std::initializer_list<std::array<int, 2>> cells, Counter counter) {
        bool fixedSeen = false;
        for (auto [z, x] : cells) {
            int blocker = owner[static_cast<size_t>(CellIndex(dan, z, x))];
            if (blocker >= 0) {
                // Tile 5 blocked on its left is packed as 5 << 2 | 1 = 21; r >> 2 gives back 5 and
                // r & 3 gives 1.
                links.emplace_back(blocker, static_cast<uint32_t>(i) << 2 | counter);
            } else if (stage.CellType(dan, z, x) != SlotType::None && !fixedSeen) {
                fixedSeen = true;
                ++fixedState[static_cast<size_t>(i)].count[counter];
            }
        }
    };
    for (int i = 0; i < tileCount; ++i) {
        const BoardTile& t = tiles[static_cast<size_t>(i)];
        TileState& s = fixedState[static_cast<size_t>(i)];
        if (t.pDan + 1 < BoardSize::DanSize) {
            collect(i, t.pDan + 1, {{t.pZ, t.pX}, {t.pZ, t.pX + 1}, {t.pZ + 1, t.pX}, {t.pZ + 1, t.pX + 1}},
                    Above);
        }
        if (t.pX == 0) {
            s.flags |= LeftEdge;
        } else {
            collect(i, t.pDan, {{t.pZ, t.pX - 1}, {t.pZ + 1, t.pX - 1}}, Left);
        }
        if (t.pX >= BoardSize::SlotSize - 2) {
            s.flags |= RightEdge;
        } else {
            collect(i, t.pDan, {{t.pZ, t.pX + 2}, {t.pZ + 1, t.pX + 2}}, Right);
        }
    }
    // A neighbour touching two cells of a tile yields the same link twice. One erase must lower
    // the counter once, so repeats go, and the sort also groups links by blocker for the ranges
    // below.
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    relationStart.assign(static_cast<size_t>(tileCount) + 1, 0);
    // Counting one slot up and then summing gives range starts: with 2, 0 and 1 links for tiles 0
    // to 2, relationStart becomes 0, 2, 2, 3, and the links of tile e run from relationStart[e] up
    // to, not including, relationStart[e + 1].
    for (const auto& link : links) ++relationStart[static_cast<size_t>(link.first) + 1];
    for (int i = 0; i < tileCount; ++i)
        relationStart[static_cast<size_t>(i) + 1] += relationStart[static_cast<size_t>(i)];
    for (const auto& link : links) relations.push_back(link.second);

    state.resize(static_cast<size_t>(tileCount));
    face.assign(static_cast<size_t>(tileCount), -1);
    positionOf.assign(static_cast<size_t>(tileCount), 0);
}

inline bool CompactBoard::IsFree(const TileState& s) {
    if (s.count[Above] != 0) return false;
    return (s.flags & LeftEdge) || s.count[Left] == 0 || (s.flags & RightEdge) || s.count[Right] == 0;
}

void CompactBoard::PrepareState(const std::vector<int>& list) {
    // Faces play no part here, so attempts with new faces on the same list reuse the cache. The
    // size test forces the first build even when the list is empty.
    if (list != cachedList || cachedState.size() != state.size()) {
        cachedList = list;
        cachedState = fixedState;
        for (int tile : list) cachedState[static_cast<size_t>(tile)].flags |= Active;
        for (int e : list) {
            for (int k = relationStart[static_cast<size_t>(e)]; k < relationStart[static_cast<size_t>(e) + 1];
                 ++k) {
                uint32_t r = relations[static_cast<size_t>(k)];
                ++cachedState[r >> 2].count[r & 3];
            }
        }
        // Free can be judged once every listed tile has added to the counters, hence the separate
        // loop.
        for (int tile : list) {
            TileState& s = cachedState[static_cast<size_t>(tile)];
            if (IsFree(s)) s.flags |= Free;
        }
    }
    std::copy(cachedState.begin(), cachedState.end(), state.begin());
}

void CompactBoard::FillBuckets() {
    bucketStart.assign(HaiNameCount + 1, 0);
    for (int tile : order) {
        int f = face[static_cast<size_t>(tile)];
        if (f >= 0) ++bucketStart[static_cast<size_t>(f) + 1];
    }
    for (int f = 0; f < HaiNameCount; ++f)
        bucketStart[static_cast<size_t>(f) + 1] += bucketStart[static_cast<size_t>(f)];
    bucket.resize(order.size());
    // Each entry starts at its face's first slot and moves on as tiles are placed, so a bucket
    // keeps the shuffled order. The entries are zeroed afterwards to serve as counts.
    freeOfFace.assign(bucketStart.begin(), bucketStart.end() - 1);  // used as fill positions first
    for (int tile : order) {
        int f = face[static_cast<size_t>(tile)];
        if (f >= 0) bucket[static_cast<size_t>(freeOfFace[static_cast<size_t>(f)]++)] = tile;
    }
    std::fill(freeOfFace.begin(), freeOfFace.end(), 0);
}

inline void CompactBoard::SetTakeable(int tile, bool value) {
    auto position = static_cast<unsigned>(positionOf[static_cast<size_t>(tile)]);
    // Position 70 is bit 6 of word 1.
    uint64_t bit = uint64_t{1} << (position & 63u);
    if (value) {
        takeable[position >> 6] |= bit;
    } else {
        takeable[position >> 6] &= ~bit;
    }
}

// Marks or unmarks every free tile of the face that is on the board.
inline void CompactBoard::MarkFace(int f, bool value) {
    for (int k = bucketStart[static_cast<size_t>(f)]; k < bucketStart[static_cast<size_t>(f) + 1]; ++k) {
        int tile = bucket[static_cast<size_t>(k)];
        if ((state[static_cast<size_t>(tile)].flags & (Active | Free)) == (Active | Free))
            SetTakeable(tile, value);
    }
}

inline void CompactBoard::BecameFree(int tile) {
    state[static_cast<size_t>(tile)].flags |= Free;
    int f = face[static_cast<size_t>(tile)];
    if (f < 0) return;
    int count = ++freeOfFace[static_cast<size_t>(f)];
    // The second free tile makes both takeable, so the whole face is marked; from the third on,
    // the others are marked already.
    if (count == 2) {
        MarkFace(f, true);
    } else if (count > 2) {
        SetTakeable(tile, true);
    }
}

inline void CompactBoard::EraseTile(int tile) {
    auto e = static_cast<size_t>(tile);
    // The erased tile was free and had a partner: it leaves the marks, and a lone partner with it.
    state[e].flags &= static_cast<uint16_t>(~Active);
    SetTakeable(tile, false);
    int f = face[e];
    // The face indexes without a check: marked tiles and their partners have one.
    if (--freeOfFace[static_cast<size_t>(f)] == 1) MarkFace(f, false);
    // Erasing only ever frees tiles: the counters of covered and flanked tiles drop.
    for (int k = relationStart[e]; k < relationStart[e + 1]; ++k) {
        uint32_t r = relations[static_cast<size_t>(k)];
        TileState& s = state[r >> 2];
        --s.count[r & 3];
        // Tiles outside the list lack Active and are passed over, though their counters drop too.
        if ((s.flags & (Active | Free)) == Active && IsFree(s)) BecameFree(static_cast<int>(r >> 2));
    }
}

int CompactBoard::NextTakeable(int fromPosition) const {
    auto word = static_cast<size_t>(fromPosition) >> 6;
    if (word >= takeable.size()) return static_cast<int>(order.size());
    // Drops the bits before the start: from position 70, bits 0 to 5 of word 1 are masked out.
    uint64_t bits = takeable[word] & (~uint64_t{0} << (fromPosition & 63));
    while (bits == 0) {
        if (++word >= takeable.size()) return static_cast<int>(order.size());
        bits = takeable[word];
    }
    return static_cast<int>(word * 64) + __builtin_ctzll(bits);
}

// Expects a tile with a face. The bucket follows the shuffled order, so the partner is the one
// earliest in that order.
int CompactBoard::FirstFreePartner(int tile) const {
    auto f = static_cast<size_t>(face[static_cast<size_t>(tile)]);
    for (int k = bucketStart[f]; k < bucketStart[f + 1]; ++k) {
        int other = bucket[static_cast<size_t>(k)];
        if (other != tile && (state[static_cast<size_t>(other)].flags & (Active | Free)) == (Active | Free))
            return other;
    }
    return -1;
}

bool CompactBoard::AutoClearCheck(const std::vector<BoardTile>& tiles, const std::vector<int>& list,
                                  eng::Random& shuffleRandom, std::vector<TilePair>& debugClearPieceList) {
    order = list;
    ShuffleList(order, shuffleRandom);
    const int end = static_cast<int>(order.size());
    for (int p = 0; p < end; ++p) {
        int tile = order[static_cast<size_t>(p)];
        positionOf[static_cast<size_t>(tile)] = p;
        int value = HaiValue(tiles[static_cast<size_t>(tile)].haiName);
        face[static_cast<size_t>(tile)] = value >= 0 && value < HaiNameCount ? value : -1;
    }
    PrepareState(list);
    FillBuckets();
    takeable.assign((order.size() + 63) / 64, 0);
    for (int tile : order) {
        int f = face[static_cast<size_t>(tile)];
        if (f >= 0 && (state[static_cast<size_t>(tile)].flags & Free)) ++freeOfFace[static_cast<size_t>(f)];
    }
    for (int tile : order) {
        int f = face[static_cast<size_t>(tile)];
        if (f >= 0 && (state[static_cast<size_t>(tile)].flags & Free) &&
            freeOfFace[static_cast<size_t>(f)] >= 2) {
            SetTakeable(tile, true);
        }
    }
    int remaining = end;
    for (int pass = 0; pass < 50 && remaining > 0; ++pass) {
        // A pass walks the shuffled order front to back, taking each tile that can be taken when it
        // is reached; a pass that finds none changes nothing, nor would any after it.
        int p = NextTakeable(0);
        if (p == end) break;
        // Tiles that become takeable behind p wait for the next pass; those ahead of it can still
        // be met in this one.
        for (; p < end; p = NextTakeable(p + 1)) {
            int selected = order[static_cast<size_t>(p)];
            int other = FirstFreePartner(selected);
            debugClearPieceList.emplace_back(other, selected);
            // Erasing the partner may free a third tile of the face and mark the selected one
            // again; erasing the selected one then clears its mark and, if a single free tile is
            // left, that one's too.
            EraseTile(other);
            EraseTile(selected);
            remaining -= 2;
        }
    }
    // The pairs of a failed attempt stay in the list, as nothing here empties it.
    return remaining == 0;
}
