#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Mastering.h"
#include "Signal.h"

namespace soundgen {

// One sound of the game: its name (also its file name and its name in the sound pool) and its kind.
struct SoundEntry {
    std::string_view name;
    SoundKind kind;
};

// Every sound the game plays, in the order of the game's sound names, and how to make each one.
class SoundCatalog {
  public:
    static const std::vector<SoundEntry>& All();
    // The finished channels of a sound (one for effects, two for music); throws std::invalid_argument
    // for a name that is not in the catalog.
    static std::vector<Signal> Render(std::string_view name);
    // The sound pool listing: {"bgm":[...],"se":[...],"files":{name: path}} with paths relative to the
    // resources folder.
    static std::string PoolJson();
    static std::string FileOf(std::string_view name);
};

}  // namespace soundgen
