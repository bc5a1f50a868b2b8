#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

// The size in pixels of a UI sprite's picture ("<name>.png" among the resources), read from the file's
// header without decoding it.
class SpritePixelSize {
  public:
    // None when the picture is missing or is not a readable PNG.
    static std::optional<glm::ivec2> Of(const std::string& sprite);
};
