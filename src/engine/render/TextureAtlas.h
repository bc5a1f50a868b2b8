#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

// One texture holding many pictures (the tile faces), with each picture's rectangle by name. Read
// from a PNG and a JSON file {"cellWidth":W,"cellHeight":H,"faces":{"M1":[x,y,w,h],...}} in pixels.
class TextureAtlas {
  public:
    // Returns null and fills `error` when either file is missing or malformed.
    static std::unique_ptr<TextureAtlas> Load(const std::string& pngPath, const std::string& jsonPath,
                                              std::string* error = nullptr);
    // An atlas over an existing texture, from the JSON text; entries outside the texture are refused.
    static std::unique_ptr<TextureAtlas> FromJson(std::unique_ptr<Texture> texture,
                                                  const std::string& jsonText, std::string* error = nullptr);

    const Texture& GetTexture() const { return *texture_; }
    bool Has(const std::string& name) const { return rects_.count(name) != 0; }
    // The rectangle in texture fractions (x, y, width, height from the top-left).
    std::optional<glm::vec4> Rect(const std::string& name) const;
    const std::map<std::string, glm::vec4>& Rects() const { return rects_; }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }

  private:
    std::unique_ptr<Texture> texture_;
    std::map<std::string, glm::vec4> rects_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
};

}  // namespace eng
