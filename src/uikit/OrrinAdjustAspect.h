#pragma once

#include "uikit/AdjustAspect.h"

namespace Orrin {

// The shared client library's camera fitter; it behaves exactly as the game's own.
class AdjustAspect : public eng::Clonable<AdjustAspect, ::AdjustAspect> {};

}  // namespace Orrin
