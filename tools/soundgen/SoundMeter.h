#pragma once

#include "Signal.h"

namespace soundgen {

// Level measurements used to master the sounds and to check them: peak, RMS, DC offset, short-term
// loudness and the smoothness of a loop's seam. Levels in dB are relative to full scale (dBFS).
class SoundMeter {
  public:
    static double ToDb(double amplitude);
    static double PeakDb(const Signal& signal);
    static double Rms(const Signal& signal);
    static double RmsDb(const Signal& signal);
    // Mean sample value: a steady offset from zero.
    static double DcOffset(const Signal& signal);
    // The loudest 50 ms window's RMS after a rough ear weighting, in dBFS: how loud a short sound seems.
    static double ShortTermLoudnessDb(const Signal& signal);
    // Size of the step from the last sample back to the first when the signal loops.
    static double SeamStep(const Signal& signal);
    // The given fraction (0..1) of the sample-to-sample steps inside the signal are at most this big.
    static double StepPercentile(const Signal& signal, double fraction);
};

}  // namespace soundgen
