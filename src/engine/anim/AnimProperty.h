#pragma once

#include <optional>
#include <string_view>

namespace eng {

// A value a clip can drive on an object. Positions are the anchored position on UI elements and the
// local position elsewhere; rotations are local Euler angles in degrees; Color* are a graphic's tint;
// GroupAlpha is a canvas group's alpha; Active is on at 0.5 and above.
enum class AnimProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationX,
    RotationY,
    RotationZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    GroupAlpha,
    Active,
};

// The names clip files use: "position.x", "scale.y", "rotation.z", "color.a", "alpha", "active".
std::optional<AnimProperty> AnimPropertyFromName(std::string_view name);
std::string_view AnimPropertyName(AnimProperty property);

}  // namespace eng
