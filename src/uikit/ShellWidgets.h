#pragma once

#include <string>

#include <glm/glm.hpp>

namespace eng {
class Object;
class Image;
class Text;
}  // namespace eng
class DialogOpenClose;

// Builders for the interface pieces the shell's scenes are made of.
class ShellWidgets {
  public:
    // A UI element under parent filling it, or of a size centred in it.
    static eng::Object* Stretched(const std::string& name, eng::Object* parent);
    static eng::Object* Centred(const std::string& name, eng::Object* parent, glm::vec2 size,
                                glm::vec2 offset = {});
    static eng::Image* AddImage(eng::Object* element, const std::string& sprite,
                                glm::vec4 color = glm::vec4(1.f));
    // A text element shown under a localization key in the current language and its font.
    static eng::Text* AddLocalizedText(eng::Object* element, const std::string& key, float fontSize);
    // A root canvas drawn over lower ones.
    static eng::Object* Canvas(const std::string& name, int sortingOrder);
    // A hidden dialog with its "Back Filter" and "Frame", a message under a key and one button per key
    // (named after the key); the buttons are children of the frame.
    static DialogOpenClose* Dialog(const std::string& name, eng::Object* parent,
                                   const std::string& messageKey);
    static eng::Object* DialogButton(DialogOpenClose* dialog, const std::string& name,
                                     const std::string& labelKey, glm::vec2 offset);
};
