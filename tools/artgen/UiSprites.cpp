/*
 * Collects all sprites in one catalog, which starts empty and is handed to each painter in turn to
 * add its own entries.
 */
#include "UiSprites.h"

#include "BackgroundPainter.h"
#include "ButtonPainter.h"
#include "CreaturePainter.h"
#include "FramePainter.h"
#include "GaugePainter.h"
#include "IconPainter.h"
#include "StagePreviewPainter.h"
#include "ThemeSamplePainter.h"
#include "UndoIconPainter.h"

namespace artgen {

SpriteCatalog UiSprites(const FontLibrary& fonts) {
    SpriteCatalog catalog;
    ButtonPainter::Register(catalog);
    FramePainter::Register(catalog);
    // The font library goes only to the painters whose Register takes it; the others work from the
    // catalog alone.
    IconPainter::Register(catalog, fonts);
    GaugePainter::Register(catalog);
    CreaturePainter::Register(catalog, fonts);
    BackgroundPainter::Register(catalog, fonts);
    StagePreviewPainter::Register(catalog);
    ThemeSamplePainter::Register(catalog, fonts);
    UndoIconPainter::Register(catalog);
    return catalog;
}

}  // namespace artgen
