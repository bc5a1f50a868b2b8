#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Callback.h"

namespace eng {
class Object;
class Image;
class Text;
class Button;
}  // namespace eng
class DialogOpenClose;

// Builders for the pieces the menu screens are made of: anchored elements, pictures from the
// generated interface art, labels in the current language's font, sprite buttons and dialogs.
class MenuWidgets {
  public:
    // An element anchored at a point of its parent (0..1 each way), centred on position.
    static eng::Object* Element(const std::string& name, eng::Object* parent, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size);
    // A picture of the interface art by name ("Diamond"); an empty name draws a plain colour.
    static eng::Image* Picture(const std::string& name, eng::Object* parent, const std::string& sprite,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // A nine-slice picture whose borders come from the art's own insets.
    static eng::Image* Sliced(const std::string& name, eng::Object* parent, const std::string& sprite,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 border);
    // A one-line text in the current language's font.
    static eng::Text* Label(const std::string& name, eng::Object* parent, const std::string& text,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                            glm::vec4 color = Ink());
    // A text under a localization key.
    static eng::Text* KeyLabel(const std::string& name, eng::Object* parent, const std::string& key,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                               glm::vec4 color = Ink());
    // A button drawn with a sprite; onClick runs the handler.
    static eng::Button* SpriteButton(const std::string& name, eng::Object* parent, const std::string& sprite,
                                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                     eng::Action onClick);
    // A wide bar button ("ButtonGreen", ...) with a label under a key.
    static eng::Button* BarButton(const std::string& name, eng::Object* parent, const std::string& sprite,
                                  const std::string& labelKey, glm::vec2 position, glm::vec2 size,
                                  eng::Action onClick);
    // A hidden dialog (its "Back Filter" and "Frame" of the given size) with a close button at the
    // frame's corner; the message text is returned through message when asked for.
    static DialogOpenClose* Dialog(const std::string& name, eng::Object* parent, glm::vec2 frameSize,
                                   eng::Text** message = nullptr, const std::string& messageKey = "");
    static eng::Object* Frame(DialogOpenClose* dialog);

    static glm::vec4 Ink() { return {0.33f, 0.22f, 0.14f, 1.f}; }
    static glm::vec4 White() { return {1.f, 1.f, 1.f, 1.f}; }
};
