/*
 * Translates between clip-file names and AnimProperty values by scanning one table in either
 * direction.
 */
#include "engine/anim/AnimProperty.h"

#include <array>
#include <utility>

namespace eng {

namespace {
// A new property needs a row here and a larger count; without the row its name is not recognised
// and AnimPropertyName gives "?" for it.
constexpr std::array<std::pair<std::string_view, AnimProperty>, 15> kNames{{
    {"position.x", AnimProperty::PositionX},
    {"position.y", AnimProperty::PositionY},
    {"position.z", AnimProperty::PositionZ},
    {"scale.x", AnimProperty::ScaleX},
    {"scale.y", AnimProperty::ScaleY},
    {"scale.z", AnimProperty::ScaleZ},
    {"rotation.x", AnimProperty::RotationX},
    {"rotation.y", AnimProperty::RotationY},
    {"rotation.z", AnimProperty::RotationZ},
    {"color.r", AnimProperty::ColorR},
    {"color.g", AnimProperty::ColorG},
    {"color.b", AnimProperty::ColorB},
    {"color.a", AnimProperty::ColorA},
    {"alpha", AnimProperty::GroupAlpha},
    {"active", AnimProperty::Active},
}};
}  // namespace

// The match is exact, case included. A bare "scale" gives nullopt; the clip loader expands it to
// three axes before asking here.
std::optional<AnimProperty> AnimPropertyFromName(std::string_view name) {
    for (const auto& [text, property] : kNames)
        if (text == name) return property;
    return std::nullopt;
}

std::string_view AnimPropertyName(AnimProperty property) {
    for (const auto& [text, value] : kNames)
        if (value == property) return text;
    return "?";
}

}  // namespace eng
