#include "engine/core/Random.h"

namespace eng {

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += seed ^ 0xda3e39cb94b95bdbULL;
    NextUInt();
}

uint32_t Random::NextUInt() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((-rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    uint32_t limit = (0u - span) % span;
    uint32_t value = NextUInt();
    while (value < limit) value = NextUInt();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + value % span);
}

float Random::Value() {
    constexpr uint32_t steps = (1u << 24) - 1u;
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(steps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace eng
