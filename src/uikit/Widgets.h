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

// The one set of builders every screen is made of: anchored and stretched elements, root canvases,
// pictures from the generated interface art, labels in the current language's font, sprite and bar
// buttons, and the two kinds of dialog (a framed one with a close button, and a plain message dialog
// with buttons of its own).
class Widgets {
  public:
    // A UI element under parent filling it.
    static eng::Object* Stretched(const std::string& name, eng::Object* parent);
    // A UI element of a size centred in its parent, moved by offset.
    static eng::Object* Centred(const std::string& name, eng::Object* parent, glm::vec2 size,
                                glm::vec2 offset = {});
    // A root canvas drawn over lower ones.
    static eng::Object* Canvas(const std::string& name, int sortingOrder);
    // An image on an existing element, with a sprite by its full resource name.
    static eng::Image* AddImage(eng::Object* element, const std::string& sprite,
                                glm::vec4 color = glm::vec4(1.f));
    // A centred, wrapping text on an existing element, shown under a localization key in the current
    // language and its font.
    static eng::Text* AddLocalizedText(eng::Object* element, const std::string& key, float fontSize);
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
    // A button drawn with a sprite; onClick runs the handler. Every button made here plays its tap sound.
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
    // A hidden plain dialog with its "Back Filter" and a 600 x 420 "Frame" holding a message under a key;
    // its buttons come from DialogButton (named after the key) and are children of the frame.
    static DialogOpenClose* MessageDialog(const std::string& name, eng::Object* parent,
                                          const std::string& messageKey);
    static eng::Object* DialogButton(DialogOpenClose* dialog, const std::string& name,
                                     const std::string& labelKey, glm::vec2 offset);

    // The tap sound of a button: the cancel sound for buttons that close, cancel, go back or say no
    // (by their name or label key), the plain tap for all others.
    static std::string TapSoundFor(const std::string& name, const std::string& labelKey);
    // The smallest tap area of a control each way, in canvas units: 44 dp on a phone 360 dp across.
    static constexpr float MinTouch = 88.f;
    static constexpr const char* TapSoundName = "SE_bt";
    static constexpr const char* CancelSoundName = "SE_btcancel";

    // Gives a button built by hand what every button of the kit has: its tap sound (by its name and label
    // key) and a finger-sized tap area.
    static void Tappable(eng::Object* button, const std::string& labelKey);
    // A white, rimmed label under a key filling a hand-built button.
    static eng::Text* ButtonLabel(eng::Object* button, const std::string& labelKey, float fontSize);
    // Light text (white labels on buttons and pictures) gets a dark rim, so it reads on any colour.
    static bool IsLight(glm::vec4 color);
    static void AddOutline(eng::Text* text);
    static glm::vec4 Rim() { return {0.22f, 0.12f, 0.05f, 1.f}; }

    static glm::vec4 Ink() { return {0.33f, 0.22f, 0.14f, 1.f}; }
    static glm::vec4 White() { return {1.f, 1.f, 1.f, 1.f}; }
};
