#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace eng {
class Object;
class Text;
}  // namespace eng

// The game screen's panel pieces: a sprite button with its localized label, and a plain dark label.
namespace PanelWidgets {

eng::Object* AddButton(const std::string& name, eng::Object* parent, const std::string& sprite,
                       const std::string& labelKey, glm::vec2 offset, glm::vec2 size,
                       std::function<void()> click);
eng::Text* AddLabel(const std::string& name, eng::Object* parent, glm::vec2 offset, glm::vec2 size,
                    float fontSize);

}  // namespace PanelWidgets
