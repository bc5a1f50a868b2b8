/*
 * Resolves state names to positions in the states vector and hashes names for reporting.
 */
#include "engine/anim/AnimatorController.h"

#include <cstdint>

namespace eng {

int AnimatorController::IndexOf(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

const AnimatorStateData* AnimatorController::Find(std::string_view stateName) const {
    int index = IndexOf(stateName);
    return index < 0 ? nullptr : &states[index];
}

int AnimatorController::DefaultIndex() const {
    if (states.empty()) return -1;
    int index = defaultState.empty() ? 0 : IndexOf(defaultState);
    // A default name that matches no state falls back to the first one, so -1 means the controller
    // has no states.
    return index < 0 ? 0 : index;
}

int StateNameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps the hash the same whether char is signed or not.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace eng
