#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class RenderSystem;

// Paints the interface's draw lists with the 2D renderer. Sprites are found by name: registered
// pictures and atlas entries first, else "<name>.png" from the resources (loaded once). Fonts are
// found by key: registered files first, else the system face of that name ("Japanese", "Korean",
// "Latin"). A missing sprite or font is reported once and drawn as a plain rectangle or left out.
class UiRenderer {
  public:
    struct Sprite {
        std::shared_ptr<Texture> texture;
        Rect uv{0, 0, 1, 1};  // fractions of the texture from its top-left
    };

    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void RegisterSprite(const std::string& name, std::shared_ptr<Texture> texture,
                        Rect uv = Rect{0, 0, 1, 1});
    void RegisterFont(const std::string& key, std::shared_ptr<Font> font);

    // Draws one list on a canvas of canvasSize units (y up) into the renderer's current frame.
    void Paint(Renderer2D& renderer, const UiDrawList& list, glm::vec2 canvasSize);
    // Adds an overlay that sizes every canvas to the frame and draws them all each frame, and measures
    // texts with the renderer; both end with Uninstall or when this goes.
    int Install(RenderSystem& renderSystem, int order = 100);
    void Uninstall();

    const Sprite* FindSprite(const std::string& name);
    Font* FindFont(const std::string& key);

  private:
    const Texture& White();
    void PaintSelection(Renderer2D& renderer, Font& font, const UiDrawCommand& command, const Rect& box);
    void PaintCaret(Renderer2D& renderer, Font& font, const UiDrawCommand& command, const Rect& box);
    void PaintText(Renderer2D& renderer, Font& font, const UiDrawCommand& command, const Rect& box,
                   const TextOptions& options);

    std::map<std::string, Sprite> sprites_;
    std::map<std::string, std::shared_ptr<Font>> fonts_;
    std::map<std::string, bool> reported_;
    std::unique_ptr<Texture> white_;
    RenderSystem* installedOn_ = nullptr;
    int overlay_ = 0;
};

}  // namespace eng
