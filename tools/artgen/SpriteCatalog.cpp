/*
 * Appends sprites in call order and compares each new name with those already listed.
 */
#include "SpriteCatalog.h"

#include <stdexcept>

namespace artgen {

void SpriteCatalog::Add(SpriteSpec spec) {
    for (const SpriteSpec& existing : sprites_)
        if (existing.name == spec.name) throw std::logic_error("sprite " + spec.name + " is listed twice");
    sprites_.push_back(std::move(spec));
}

}  // namespace artgen
