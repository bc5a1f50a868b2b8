#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WindowHost.h"

namespace eng {
class RenderHost;
class SdlEventPump;
}  // namespace eng

// A headless screen of a chosen size, for looking at the game on several phone shapes: fixed time
// steps, the events scripts post (the back key), and a hidden offscreen context that draws a frame when
// one is asked for.
class SizedWindowHost : public eng::WindowHost {
  public:
    explicit SizedWindowHost(glm::ivec2 size);
    ~SizedWindowHost() override;

    bool Open(eng::Engine& engine, std::string& error) override;
    void Close() override;
    bool PumpEvents() override;
    void Present() override {}
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    glm::ivec2 ScreenSize() const override { return size_; }
    bool fixedStep() const override { return true; }
    eng::SdlEventPump* events() override { return events_.get(); }

    // Draws the game as it is now; the pixels are RGBA rows from the top. False with error when no
    // context can be made.
    bool Capture(std::vector<uint8_t>& rgba, std::string& error);

  private:
    bool EnsureRenderer(std::string& error);
    glm::ivec2 size_;
    std::unique_ptr<eng::RenderHost> renderer_;
    std::unique_ptr<eng::SdlEventPump> events_;
};
