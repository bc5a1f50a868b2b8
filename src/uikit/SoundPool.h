#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AudioBackend;
class AudioClip;
}  // namespace eng

// The game's sound clips, read from the "SoundPool" resource: the music tracks and the effects, each
// addressed by its name.
class SoundPool {
  public:
    using ClipList = std::vector<std::shared_ptr<const eng::AudioClip>>;

    // Reads the pool and loads every clip through the backend. A missing or malformed pool, or a clip
    // that will not load, is logged as an error; what loaded is kept.
    static SoundPool Load(eng::AudioBackend& backend);
    // Parses pool text: {"bgm": [names], "se": [names], "files": {name: path under the resources}}.
    static SoundPool Parse(std::string_view text, eng::AudioBackend& backend);

    const ClipList& Bgm() const { return _bgm; }
    const ClipList& Se() const { return _se; }
    // The first music clip of that name, or null.
    std::shared_ptr<const eng::AudioClip> FindBgm(std::string_view name) const;

  private:
    ClipList _bgm;
    ClipList _se;
};
