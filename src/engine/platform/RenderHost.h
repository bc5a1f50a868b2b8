#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/UiRenderer.h"

namespace eng {

// A window with its OpenGL context and the render system drawing the 3D views and the interface into
// it; hidden and offscreen for headless screenshots.
class RenderHost {
  public:
    // Null with error set when no context can be made or the shaders do not build.
    static std::unique_ptr<RenderHost> Create(const WindowOptions& options, std::string& error);

    Window& window() { return *window_; }
    RenderSystem& renderer() { return *renderer_; }
    // Draws the game as it is now and saves that frame.
    bool Screenshot(const std::string& path, std::string& error);

  private:
    RenderHost() = default;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderSystem> renderer_;
    std::unique_ptr<UiRenderer> interface_;
};

}  // namespace eng
