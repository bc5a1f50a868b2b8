#include "Envelope.h"

#include <cmath>

namespace soundgen {

double Envelope::Held(double time) const {
    if (time < attack_) return attack_ <= 0 ? 1.0 : time / attack_;
    const double intoDecay = time - attack_;
    if (decay_ <= 0) return sustain_;
    // Exponential approach to the sustain level, reaching it (within 1%) after `decay_` seconds.
    return sustain_ + (1.0 - sustain_) * std::exp(-4.6 * intoDecay / decay_);
}

double Envelope::At(double time, double gate) const {
    if (time < 0) return 0.0;
    if (time < gate) return Held(time);
    const double released = time - gate;
    if (release_ <= 0 || released >= release_) return 0.0;
    const double fromLevel = Held(gate);
    // Exponential-shaped release that still reaches exactly zero at its end.
    const double progress = released / release_;
    return fromLevel * (std::exp(-5.0 * progress) - std::exp(-5.0)) / (1.0 - std::exp(-5.0));
}

}  // namespace soundgen
