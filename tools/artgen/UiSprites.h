#pragma once

#include "FontLibrary.h"
#include "SpriteCatalog.h"

namespace artgen {

// The catalog of every UI sprite of the game, gathered from the painters.
SpriteCatalog UiSprites(const FontLibrary& fonts);

}  // namespace artgen
