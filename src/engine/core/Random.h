#pragma once

#include <cstdint>

namespace eng {

// A seedable random stream (PCG32). Independent streams are independent objects; Shared() is the
// stream the game uses when a caller does not bring its own.
class Random {
  public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL);

    void Seed(uint64_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive], both ends reachable.
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    float Value();
    uint32_t NextUInt();

    static Random& Shared();

  private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace eng
