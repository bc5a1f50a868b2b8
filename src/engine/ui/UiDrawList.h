#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

namespace eng {

class Object;

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One drawing step of the interface, in canvas units with the origin at the lower-left, y up.
struct UiDrawCommand {
    enum class Kind { Quad, NineSlice, Text, PushClip, PopClip };

    Kind kind = Kind::Quad;
    const Object* source = nullptr;
    // Quads: bottom-left, top-left, top-right, bottom-right (rotation and scale applied).
    std::array<glm::vec2, 4> corners{};
    // Nine-slice, text and clip: the axis-aligned bounds.
    UiRect rect;
    glm::vec4 color{1.0f};
    std::string sprite;      // empty: a plain colour
    UiRect uv{0, 0, 1, 1};   // part of the sprite, fractions from its lower-left
    glm::vec4 border{0.0f};  // nine-slice borders in canvas units: left, bottom, right, top
    std::string text;
    std::string fontKey;
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // Text: a rim of this colour and width (canvas units) around the glyphs; none when the width is 0.
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;
    // Text being edited: the caret before code point caretIndex (-1: none shown) and a selected range.
    int caretIndex = -1;
    int selectionStart = 0;
    int selectionEnd = 0;
    glm::vec4 caretColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 selectionColor{0.65f, 0.8f, 1.0f, 0.75f};
};

// The interface of one frame as a list of drawing steps, in draw order: what a renderer paints and
// what a test can read.
class UiDrawList {
  public:
    std::vector<UiDrawCommand> commands;

    void Clear() { commands.clear(); }
    void Add(UiDrawCommand command) { commands.push_back(std::move(command)); }
    // Commands drawn for an object, for tests and tools.
    std::vector<const UiDrawCommand*> From(const Object* source) const;
};

}  // namespace eng
