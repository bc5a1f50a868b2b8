#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WindowHost.h"

namespace eng {
class RenderHost;
}

// A headless platform of a chosen screen size, for looking at the game on several phone shapes: fixed
// time steps, no events, and a hidden offscreen context that draws a frame when one is asked for.
class SizedWindowHost : public eng::WindowHost {
  public:
    explicit SizedWindowHost(glm::ivec2 size);
    ~SizedWindowHost() override;

    bool Open(eng::Engine&, std::string&) override { return true; }
    void Close() override;
    bool PumpEvents() override { return true; }
    void Present() override {}
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    glm::ivec2 ScreenSize() const override { return size_; }
    bool fixedStep() const override { return true; }

    // Draws the game as it is now; the pixels are RGBA rows from the top. False with error when no
    // context can be made.
    bool Capture(std::vector<uint8_t>& rgba, std::string& error);

  private:
    bool EnsureRenderer(std::string& error);
    glm::ivec2 size_;
    std::unique_ptr<eng::RenderHost> renderer_;
};
