#pragma once

#include <cstdint>

namespace soundgen {

// A seeded white-noise and random-number source (xorshift), so every rendered sound is reproducible.
class Noise {
  public:
    explicit Noise(std::uint32_t seed);

    // A uniform value in [-1, 1).
    float Next();
    // A uniform value in [min, max).
    float Range(float min, float max);

  private:
    std::uint32_t state_;
};

}  // namespace soundgen
