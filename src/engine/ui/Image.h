#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

// A sprite (or a plain colour when it has none) in the element's rectangle: stretched, as a
// nine-slice with fixed borders, or filled part way for gauges.
class Image : public Clonable<Image, Graphic> {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal fills grow from the left (Start) or the right (End); vertical ones from the bottom or the
    // top; radial ones sweep from the top, clockwise (Start) or anticlockwise (End).
    enum class FillOrigin { Start, End };
    // Strips a radial fill is cut into (each an exact piece of the sprite; the edge of the sweep steps
    // by one strip).
    static constexpr int kRadialStrips = 64;

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;
    glm::vec4 border{0.0f};  // nine-slice borders in canvas units: left, bottom, right, top

  protected:
    void AddCommands(UiDrawList& list, glm::vec4 finalColor) const override;

  private:
    void AddRadialFill(UiDrawList& list, const UiDrawCommand& base, const std::array<glm::vec2, 4>& corners,
                       float amount) const;
};

}  // namespace eng
