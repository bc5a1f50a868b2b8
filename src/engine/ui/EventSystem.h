#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/InputFieldEditor.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

class Canvas;
class Component;
class Engine;
class Graphic;
class Object;
class PointerHandler;

// The result of a hit test: the topmost graphic that takes taps under a point.
struct UiHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 canvasPoint{0.0f};
    explicit operator bool() const { return graphic != nullptr; }
};

// Routes the pointer to the interface once per frame, before the updates: the topmost graphic that is
// a raycast target (and not under a group that lets taps through) takes the tap; presses, clicks, drags
// and the wheel go to the nearest handler above it. A drag beyond the tap slop hands the pointer to the
// drag handler and cancels the click, so buttons inside scroll views do not fire while scrolling. It
// also answers the input's "pointer over UI" query, feeds typed text to the focused field and steps the
// keyboard's focus over the controls (KeyFocus).
class EventSystem {
  public:
    // Canvas units the pointer may move before a press becomes a drag.
    static inline float dragThreshold = 12.0f;

    // Hooks the router into the engine's frame and the input's query; Uninstall undoes both.
    static void Install(Engine& engine);
    static void Uninstall();

    // Engine screen pixels, lower-left origin.
    static UiHit Raycast(glm::vec2 screenPoint);
    static bool IsPointerOverUi(glm::vec2 screenPoint) { return static_cast<bool>(Raycast(screenPoint)); }

    // The element holding the keyboard focus (an input field being edited), or null.
    static Component* Focused();
    static void SetFocused(Component* component);

    // From the platform layer: typed text, the input method's composition, editing keys.
    static void FeedTextInput(std::string_view utf8);
    static void FeedComposition(std::string_view utf8);
    static void FeedEditKey(EditKey key, bool shift = false);

    // One frame of routing from the engine's input (Install calls it in the early update phase).
    static void Process();

  private:
    static PointerEvent MakeEvent(glm::vec2 screenPoint, Canvas* canvas);
    static void PointerDown(glm::vec2 screenPoint);
    static void PointerMove(glm::vec2 screenPoint);
    static void PointerUp(glm::vec2 screenPoint);
    static void Scroll(glm::vec2 screenPoint, float notches);
};

// The nearest component from an object upwards that handles a kind of pointer event.
Component* FindPointerHandler(Object* from, bool (PointerHandler::*handles)() const);

}  // namespace eng
