/*
 * Builds an ordered pool of faces and hands its entries out at random. A normal deal fills the
 * pool through PairFaces, checks that it can serve the ordinary tiles, writes the gimmick faces
 * and then gives each drawn entry to two tiles. A shuffle fills the pool from the faces already on
 * the tiles and gives each drawn entry to one tile. Both draw from two generators in a fixed
 * order, so moving a draw changes the deal that a given generator state produces.
 */
#include "board/FaceDealer.h"

#include <cstring>

#include "board/ListShuffle.h"

namespace {
using SlotType = SlotData::SlotType;

// Two of each standard kind, in value order: every standard face on at most four tiles.
constexpr int StandardRounds = 2;
constexpr int ExtendedKinds = KindMax - KindMaxSmall;
}  // namespace

int FaceDealer::PairFaces(const std::vector<BoardTile>& tiles, const std::vector<int>& list,
                          eng::Random& shuffleRandom, uint8_t* faces) {
    // Counts pairs, not tiles, so it is doubled wherever it is compared with a number of tiles.
    // The buffer's size is not checked here: the caller must provide room for MaxPairs entries.
    int count = 0;
    for (int round = 0; round < StandardRounds; ++round) {
        for (int kind = 0; kind < KindMaxSmall; ++kind) faces[count++] = static_cast<uint8_t>(kind);
    }
    // Tiles still needing a face from the sets: those whose face is below G1 (all of them before the
    // first deal; on later deals the gimmick tiles already carry G1 or G2).
    int needing = 0;
    for (int tile : list) needing += HaiValue(tiles[static_cast<size_t>(tile)].haiName) < KindMax ? 1 : 0;
    // The standard rounds give 68 pairs, enough for 136 tiles. With 144 tiles and none on G1 or
    // G2, the loop below adds four extended pairs and stops at 72. Only this branch draws from
    // shuffleRandom.
    if (count * 2 < needing) {
        std::vector<HaiName> extended;
        for (int round = 0; round < 2; ++round) {
            for (int kind = 0; kind < ExtendedKinds; ++kind)
                extended.push_back(HaiFromValue(KindMaxSmall + kind));
        }
        ShuffleList(extended, shuffleRandom);
        for (HaiName hai : extended) {
            // The limit is the whole list, gimmick tiles included, so the pool can end up larger
            // than the ordinary tiles need.
            if (count * 2 >= static_cast<int>(list.size())) break;
            faces[count++] = static_cast<uint8_t>(HaiValue(hai));
        }
    }
    return count;
}

std::vector<HaiInfo> FaceDealer::NormalPairs(const std::vector<BoardTile>& tiles,
                                             const std::vector<int>& list, eng::Random& shuffleRandom) {
    uint8_t faces[MaxPairs];
    int count = PairFaces(tiles, list, shuffleRandom, faces);
    std::vector<HaiInfo> pairs;
    for (int i = 0; i < count; ++i) pairs.emplace_back(HaiFromValue(faces[i]), false);
    return pairs;
}

bool FaceDealer::Deal(std::vector<BoardTile>& tiles, const std::vector<int>& list, Mode mode,
                      eng::Random& shuffleRandom, eng::Random& pickRandom, std::string* error) {
    if (mode == Mode::Shuffle) {
        DealShuffle(tiles, list, shuffleRandom, pickRandom);
        return true;
    }
    bool ok = true;
    DealNormal(tiles, list, shuffleRandom, pickRandom, error, ok);
    return ok;
}

void FaceDealer::DealNormal(std::vector<BoardTile>& tiles, const std::vector<int>& list,
                            eng::Random& shuffleRandom, eng::Random& pickRandom, std::string* error,
                            bool& ok) {
    std::vector<int> ordinary;
    ordinary.reserve(list.size());
    for (int tile : list) {
        SlotType type = tiles[static_cast<size_t>(tile)].slotType;
        if (type != SlotType::Gim1 && type != SlotType::Gim2) ordinary.push_back(tile);
    }
    // haiInfoList: the faces of the pairs still to be dealt, in order.
    uint8_t haiInfoList[MaxPairs];
    int pairs = PairFaces(tiles, list, shuffleRandom, haiInfoList);
    // Tested before the first write to a tile, so a refusal leaves the faces as they were. It also
    // keeps pairs above zero at every pick below.
    if (ordinary.size() % 2 != 0 || ordinary.size() > static_cast<size_t>(pairs) * 2) {
        if (error) {
            *error = ordinary.size() % 2 != 0 ? "an odd number of ordinary tiles (" +
                                                    std::to_string(ordinary.size()) + ") cannot be paired"
                                              : std::to_string(ordinary.size()) +
                                                    " ordinary tiles are more than the faces can serve";
        }
        ok = false;
        return;
    }
    for (int tile : list) {
        BoardTile& t = tiles[static_cast<size_t>(tile)];
        if (t.slotType == SlotType::Gim1) t.haiName = HaiName::G1;
        if (t.slotType == SlotType::Gim2) t.haiName = HaiName::G2;
    }
    ShuffleList(ordinary, shuffleRandom);
    // Neighbours in the shuffled order become a pair. With 100 ordinary tiles only 50 of the 68
    // pairs are used, so the faces that appear differ from deal to deal.
    for (size_t i = 0; i + 1 < ordinary.size(); i += 2) {
        int pick = pickRandom.Range(0, pairs);
        HaiName face = HaiFromValue(haiInfoList[pick]);
        // Closing the gap takes the used pair out and keeps the others in order. Moving the last
        // entry into the hole instead would change what later picks return.
        std::memmove(haiInfoList + pick, haiInfoList + pick + 1, static_cast<size_t>(pairs - pick - 1));
        --pairs;
        tiles[static_cast<size_t>(ordinary[i])].haiName = face;
        tiles[static_cast<size_t>(ordinary[i + 1])].haiName = face;
    }
}

void FaceDealer::DealShuffle(std::vector<BoardTile>& tiles, const std::vector<int>& list,
                             eng::Random& shuffleRandom, eng::Random& pickRandom) {
    std::vector<HaiInfo> haiInfoList;
    for (int tile : list) {
        const BoardTile& t = tiles[static_cast<size_t>(tile)];
        // Face and cover flag travel as one entry, so a covered face stays covered on whichever
        // tile receives it.
        if (!t.gameErased) haiInfoList.emplace_back(t.haiName, t.isHideGimmick);
    }
    std::vector<int> ordinary = list;
    ShuffleList(ordinary, shuffleRandom);
    for (int tile : ordinary) {
        if (haiInfoList.empty()) break;
        int pick = pickRandom.Range(0, static_cast<int>(haiInfoList.size()));
        BoardTile& t = tiles[static_cast<size_t>(tile)];
        t.haiName = haiInfoList[static_cast<size_t>(pick)].haiName;
        t.isHideGimmick = haiInfoList[static_cast<size_t>(pick)].hideGimmick;
        haiInfoList.erase(haiInfoList.begin() + pick);
    }
}
