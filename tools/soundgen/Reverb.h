#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

// A small room reverb: parallel damped comb filters into series all-pass filters, one set per stereo side
// with slightly different delays so the tail spreads.
class Reverb {
  public:
    // `roomSize` in [0, 1] sets the tail length, `damping` in [0, 1] how fast the highs die away.
    Reverb(double roomSize, double damping);

    // Feeds one mono sample and returns the wet left and right samples.
    void Process(float input, float& left, float& right);

  private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };

    float ProcessSide(float input, std::vector<Comb>& combs, std::vector<AllPass>& allPasses);

    float feedback_;
    float damping_;
    std::vector<Comb> leftCombs_, rightCombs_;
    std::vector<AllPass> leftAllPasses_, rightAllPasses_;
};

}  // namespace soundgen
