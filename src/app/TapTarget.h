#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {
class Object;
}

// Where a finger would tap to press an interface control, and whether the control would get that tap: the
// centre of its rectangle, hit-tested as the event system routes a real tap, so a control under a
// dialog, a dim or another cover is not pressable even though it is shown.
class TapTarget {
  public:
    struct Result {
        bool ok = false;
        // Screen pixels, origin at the top left (as a script's tap takes them).
        glm::vec2 point{0.f};
        // The control's rectangle on screen (lowest and highest corner, engine pixels), to see it move.
        glm::vec4 bounds{0.f};
        // Why a tap there would not press the control.
        std::string error;
    };

    static Result Find(std::string_view objectPath);
    // The object path of an object, as FindObject takes it.
    static std::string PathOf(const eng::Object* object);
};
