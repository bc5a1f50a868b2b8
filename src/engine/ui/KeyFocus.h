#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Selectable;

// The control the keyboard or a controller points at. Tab and Shift+Tab step through the controls a
// tap could press now in reading order (so only the topmost dialog's buttons, as a dim covers the rest),
// the arrows move to the nearest such control that way once one has the focus (an arrow with none that
// way lets the focus go, and goes on to the game), and Enter (Space, a
// controller's A) presses it as a tap would. A press of the pointer drops the focus, and so does the
// control going out of reach (its dialog closed).
class KeyFocus {
  public:
    static Selectable* Current();
    static void Set(Selectable* control);
    // Controls a tap could press now: shown, interactable, their centre on the screen and not covered
    // there, top to bottom and left to right.
    static std::vector<Selectable*> Reachable();
    static bool IsReachable(Selectable* control);
    // The control's rectangle on the screen: lowest and highest corner in engine pixels (bottom left
    // origin).
    static glm::vec4 ScreenBounds(const Selectable& control);

    // One frame's keys; the event system calls it after routing the pointer. The arrows and Enter it acts
    // on are consumed, so the game under the interface does not act on them too.
    static void Process();
};

}  // namespace eng
