#pragma once

namespace soundgen {

// A one-pole filter: a gentle 6 dB/octave low-pass, or the matching high-pass (used as a DC blocker).
class OnePole {
  public:
    OnePole(bool highPass, double cutoffHz);

    float Process(float input);

  private:
    bool highPass_;
    double coefficient_;
    double state_ = 0.0;
};

}  // namespace soundgen
