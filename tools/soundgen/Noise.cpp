/*
 * Produces a repeatable random sequence by scrambling one 32-bit state with shifts and
 * exclusive-ors.
 */
#include "Noise.h"

namespace soundgen {

// Zero would stay zero through every shift and exclusive-or, so it is swapped for a nonzero
// constant.
Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so rounding never reaches 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 23) - 1.0f;
}

float Noise::Range(float min, float max) {
    return min + (Next() + 1.0f) * 0.5f * (max - min);
}

}  // namespace soundgen
