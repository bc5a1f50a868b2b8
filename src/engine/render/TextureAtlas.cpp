/*
 * Builds a table of named rectangles over one texture from a JSON description. Load reads the
 * text, has the texture made and passes both to FromJson, which checks each face before the atlas
 * takes the texture, so callers get a complete atlas or null. Rectangles are stored as fractions
 * of the texture, and Rect only looks them up.
 */
#include "engine/render/TextureAtlas.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

std::unique_ptr<TextureAtlas> TextureAtlas::Load(const std::string& pngPath, const std::string& jsonPath,
                                                 std::string* error) {
    std::ifstream file(jsonPath);
    if (!file) {
        if (error) *error = "Could not read atlas description " + jsonPath;
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto texture = Texture::FromFile(pngPath, TextureOptions{true, true}, error);
    // FromFile has already put its message in error, so nothing is added here.
    if (!texture) return nullptr;
    std::string detail;
    auto atlas = FromJson(std::move(texture), text.str(), &detail);
    if (!atlas && error) *error = jsonPath + ": " + detail;
    return atlas;
}

std::unique_ptr<TextureAtlas> TextureAtlas::FromJson(std::unique_ptr<Texture> texture,
                                                     const std::string& jsonText, std::string* error) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<TextureAtlas> {
        if (error) *error = message;
        return nullptr;
    };
    if (!texture) return fail("no texture");
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // tests.
    nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    if (!json.contains("faces") || !json["faces"].is_object()) return fail("no \"faces\" object");
    std::unique_ptr<TextureAtlas> atlas(new TextureAtlas());
    atlas->cellWidth_ = json.value("cellWidth", 0);
    atlas->cellHeight_ = json.value("cellHeight", 0);
    const float width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    for (const auto& [name, value] : json["faces"].items()) {
        if (!value.is_array() || value.size() != 4) return fail("face " + name + " is not [x, y, w, h]");
        float r[4];
        for (int i = 0; i < 4; ++i) {
            if (!value[i].is_number()) return fail("face " + name + " is not [x, y, w, h]");
            r[i] = value[i].get<float>();
        }
        // A rectangle may touch the far edge: in a texture 256 pixels wide, x 192 with w 64 passes
        // and w 65 fails. One bad face refuses the whole atlas.
        if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > width || r[1] + r[3] > height) {
            return fail("face " + name + " lies outside the texture");
        }
        // In a 256 x 128 texture [64, 32, 64, 64] becomes (0.25, 0.25, 0.25, 0.5).
        atlas->rects_[name] = glm::vec4(r[0] / width, r[1] / height, r[2] / width, r[3] / height);
    }
    atlas->texture_ = std::move(texture);
    return atlas;
}

std::optional<glm::vec4> TextureAtlas::Rect(const std::string& name) const {
    auto found = rects_.find(name);
    if (found == rects_.end()) return std::nullopt;
    return found->second;
}

}  // namespace eng
