#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

// A feedback delay whose repeats grow darker, for the small echoes on jingles and sparkles.
class Echo {
  public:
    Echo(double delaySeconds, double feedback, double damping);

    // Returns the input plus its echoes.
    float Process(float input);

  private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
    float feedback_;
    float damping_;
    float store_ = 0.0f;
};

}  // namespace soundgen
