#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

namespace eng {
class Object;
}

// A stand-in for the game screen that exercises the renderer: a board of 136 tinted tiles on three
// layers under a tilted camera rig, a table, a warm light, and an interface of panels, buttons and
// Japanese and Korean labels. Used by the render benchmark and the demo screenshot.
class DemoScene {
  public:
    // Builds the objects in the current engine; `resources` is the folder holding Art/Tiles.png.
    // Returns null with the reason when art or fonts are missing.
    static std::unique_ptr<DemoScene> Build(const std::string& resources, std::string* error);

    // The interface: `full` adds the ~60 sprites and ~20 labels of a busy game screen.
    void DrawInterface(eng::Renderer2D& renderer, const eng::PixelRect& screen, bool full);

    eng::Object* Board() const { return board_; }
    eng::Object* CameraObject() const { return camera_; }
    const std::vector<eng::Object*>& Tiles() const { return tiles_; }

  private:
    DemoScene() = default;
    void BuildBoard();

    std::unique_ptr<eng::TextureAtlas> atlas_;
    std::unique_ptr<eng::Texture> panel_;
    std::unique_ptr<eng::Texture> white_;
    std::unique_ptr<eng::Font> japanese_;
    std::unique_ptr<eng::Font> korean_;
    std::unique_ptr<eng::Font> koreanBold_;
    std::shared_ptr<eng::Mesh> tileMesh_;
    std::shared_ptr<eng::Mesh> tableMesh_;
    eng::Object* board_ = nullptr;
    eng::Object* camera_ = nullptr;
    std::vector<eng::Object*> tiles_;
};
