#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Canvas;
class Graphic;
class Object;
class Text;
}  // namespace eng

// A rectangle in screen pixels, origin at the top left as in a screenshot.
struct ScreenBox {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    glm::vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    ScreenBox Intersect(const ScreenBox& other) const;
    float Area() const { return width > 0.f && height > 0.f ? width * height : 0.f; }
    // Inside other, with a tolerance of `slack` pixels on each side.
    bool Inside(const ScreenBox& other, float slack = 0.5f) const;
};

// One active element of the interface as the player sees it: where it is on the screen, whether it is
// drawn, takes taps or is a control that can be pressed, and its text.
struct UiElement {
    eng::Object* object = nullptr;
    std::string path;
    int order = 0;  // drawing order over all canvases: later elements are drawn over earlier ones
    ScreenBox box;
    ScreenBox hitBox;  // where taps land on it: the box, or more when its graphic asks for a larger tap area
    ScreenBox clip;    // the part of the screen its masks let it show in
    eng::Canvas* canvas = nullptr;
    eng::Graphic* graphic = nullptr;
    eng::Text* text = nullptr;
    bool drawn = false;        // a graphic that shows (not hidden, not fully transparent)
    bool tapTarget = false;    // its graphic takes taps
    bool interactive = false;  // an enabled control that can be pressed now
    float pixelsPerUnit = 1.f;
};

// The interface of the running game read out as a flat list, in drawing order; the layout rules and the
// contact sheet look at the game through it.
class ElementTree {
  public:
    static ElementTree Read();

    const std::vector<UiElement>& elements() const { return elements_; }
    // The element whose object is `object`, or null.
    const UiElement* Find(const eng::Object* object) const;
    // The element that takes a tap at a screen point (top-left origin), or null.
    const UiElement* HitAt(glm::vec2 screenPoint) const;
    // One line per element: path, box and what it is.
    std::string Dump() const;

  private:
    std::vector<UiElement> elements_;
};
