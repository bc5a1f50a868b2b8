/*
 * Finds one object's commands by source pointer; the results point into commands, so adding or
 * clearing can invalidate them.
 */
#include "engine/ui/UiDrawList.h"

namespace eng {

std::vector<const UiDrawCommand*> UiDrawList::From(const Object* source) const {
    std::vector<const UiDrawCommand*> found;
    for (const UiDrawCommand& command : commands)
        if (command.source == source) found.push_back(&command);
    return found;
}

}  // namespace eng
