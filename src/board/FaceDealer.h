#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardTile.h"
#include "board/HaiInfo.h"
#include "engine/core/Random.h"

// Deals faces to the tiles of a board: the standard faces in pairs (each on at most four tiles), the
// extended faces only when the standard pairs do not reach, G1 on time tiles and G2 on dust tiles; a
// shuffle deals the remaining tiles' own faces and cover flags anew.
class FaceDealer {
  public:
    enum class Mode { Normal, Shuffle };

    // Faces for `list` (tile indices in board order). Shuffles draw from shuffleRandom, picks of
    // pairs from pickRandom. False, with the reason in `error` and no face changed, when the
    // ordinary tiles cannot be paired (an odd count) or outnumber the available faces.
    static bool Deal(std::vector<BoardTile>& tiles, const std::vector<int>& list, Mode mode,
                     eng::Random& shuffleRandom, eng::Random& pickRandom, std::string* error = nullptr);

    // The pairs a normal deal draws from for `list`, in order (before any pick).
    static std::vector<HaiInfo> NormalPairs(const std::vector<BoardTile>& tiles, const std::vector<int>& list,
                                            eng::Random& shuffleRandom);

    // Most pairs a normal deal can offer: 68 standard and 32 extended.
    static constexpr int MaxPairs = 100;

  private:
    // The faces of NormalPairs() into `faces`; returns how many.
    static int PairFaces(const std::vector<BoardTile>& tiles, const std::vector<int>& list,
                         eng::Random& shuffleRandom, uint8_t* faces);
    static void DealNormal(std::vector<BoardTile>& tiles, const std::vector<int>& list,
                           eng::Random& shuffleRandom, eng::Random& pickRandom, std::string* error, bool& ok);
    static void DealShuffle(std::vector<BoardTile>& tiles, const std::vector<int>& list,
                            eng::Random& shuffleRandom, eng::Random& pickRandom);
};
