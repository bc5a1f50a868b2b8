#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {
class Text;
}  // namespace eng

// Shows a text marked with "<color=#RRGGBB>" ... "</color>" as a column of lines, each in the colour
// of the mark it holds (or the base colour), top-down in its element, which grows to the lines' height.
class MarkedText : public eng::Component {
  public:
    glm::vec4 baseColor{1, 1, 1, 1};
    float fontSize = 17;
    // The lines' font (empty: the language's).
    std::string fontKey;

    void Show(const std::string& marked);
    const std::string& shown() const { return current; }
    // The text without its marks.
    static std::string Plain(const std::string& marked);

  private:
    std::string current;
    std::vector<eng::Text*> lines;

    eng::Text* Line(size_t index);
    glm::vec4 ColourOf(const std::string& line) const;
};
