#include "UiSprites.h"

namespace artgen {

SpriteCatalog UiSprites(const FontLibrary& fonts) {
    (void)fonts;
    SpriteCatalog catalog;
    return catalog;
}

}  // namespace artgen
