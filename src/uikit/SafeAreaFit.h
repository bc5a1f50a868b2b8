#pragma once

#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {
class Object;
}

// Keeps what stands at the top and bottom edges of a canvas clear of a phone's camera notch and home
// bar: the direct children anchored to the top edge move down by the top inset, those anchored to the
// bottom edge up by the bottom one. Pictures stretched over the whole canvas stay where they are, so the
// background still fills the screen.
class SafeAreaFit : public eng::Component {
  public:
    // The screen's unsafe bands in pixels, as the platform reports them (0 on a desktop).
    static void SetInsets(float topPixels, float bottomPixels);
    static glm::vec2 Insets();

    void LateUpdate() override { Apply(); }
    // Places the edge children for the current insets.
    void Apply();

  private:
    // Each child's anchored position as designed, before any inset.
    std::unordered_map<const eng::Object*, glm::vec2> designed_;
};
