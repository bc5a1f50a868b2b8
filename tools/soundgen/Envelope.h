#pragma once

namespace soundgen {

// An ADSR amplitude envelope: linear attack, exponential-feeling decay to the sustain level while the
// note is held, then a release after the gate closes.
class Envelope {
  public:
    Envelope(double attack, double decay, double sustain, double release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

    // Level at `time` seconds after the note starts, for a note held `gate` seconds.
    double At(double time, double gate) const;
    // How long the note sounds in total: gate plus release.
    double Length(double gate) const { return gate + release_; }

  private:
    double Held(double time) const;

    double attack_;
    double decay_;
    double sustain_;
    double release_;
};

}  // namespace soundgen
