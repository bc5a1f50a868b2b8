#pragma once

namespace soundgen {

enum class FilterType { LowPass, HighPass, BandPass };

// A second-order (biquad) filter after the well-known audio-cookbook formulas; the cutoff may change
// every sample for sweeps.
class Biquad {
  public:
    Biquad(FilterType type, double cutoffHz, double q = 0.7071);

    void SetCutoff(double cutoffHz);
    float Process(float input);

  private:
    FilterType type_;
    double q_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace soundgen
