#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

// A sprite (or a plain colour when it has none) in the element's rectangle: stretched, as a
// nine-slice with fixed borders, or filled part way for gauges.
class Image : public Clonable<Image, Graphic> {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal fills grow from the left (origin 0) or right (1); vertical from the bottom (0) or top (1).
    enum class FillOrigin { Start, End };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;
    glm::vec4 border{0.0f};  // nine-slice borders in canvas units: left, bottom, right, top

  protected:
    void AddCommands(UiDrawList& list, glm::vec4 finalColor) const override;
};

}  // namespace eng
