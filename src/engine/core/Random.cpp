/*
 * Builds its numbers on NextUInt, which steps a 64-bit state and scrambles the value it had before
 * into 32 bits. Both Range overloads and Value draw from that one stream, so equal seeds with the
 * same order of calls repeat the same results.
 */
#include "engine/core/Random.h"

namespace eng {

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // An odd increment gives the state its full period of 2^64.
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
    // Multiply-and-shift keeps every value equally likely; the division runs only in the rare case
    // that the low word lands in the biased band.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        // The wrapped subtraction makes this 2^32 mod span. With span 10 that is 6, so draws whose
        // low word is 0 to 5 are repeated.
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest draw divides to exactly 1.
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
