#pragma once

#include <memory>

#include "engine/platform/WindowHost.h"

namespace eng {

class RenderHost;
class SdlEventPump;

// The page's canvas: WebGL 2 drawing, touch and mouse in through SDL, and the page going out of sight
// (hidden tab, page closed or left) told to the engine as the desktop window's minimise is.
class WebWindowHost : public WindowHost {
  public:
    WebWindowHost();
    ~WebWindowHost() override;

    bool Open(Engine& engine, std::string& error) override;
    void Close() override;
    bool PumpEvents() override;
    void Present() override {}
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    glm::ivec2 ScreenSize() const override;
    bool fixedStep() const override { return false; }

    // The page went out of sight (true) or came back (false).
    void PageHidden(bool hidden);

  private:
    std::unique_ptr<RenderHost> host_;
    std::unique_ptr<SdlEventPump> events_;
    Engine* engine_ = nullptr;
    int renderSystem_ = 0;
    bool hidden_ = false;
};

}  // namespace eng
