#pragma once

#include <memory>

#include "app/Platform.h"

class RenderHost;
namespace eng {
class SdlEventPump;
}

// A resizable portrait window on the desktop: mouse, touch and keyboard in, a frame drawn each step.
class DesktopPlatform : public Platform {
  public:
    DesktopPlatform();
    ~DesktopPlatform() override;

    bool Open(eng::Engine& engine, std::string& error) override;
    void Close() override;
    bool PumpEvents() override;
    void Present() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    glm::ivec2 ScreenSize() const override;
    bool fixedStep() const override { return false; }
    eng::SdlEventPump* events() override { return events_.get(); }

  private:
    std::unique_ptr<RenderHost> host_;
    std::unique_ptr<eng::SdlEventPump> events_;
    eng::Engine* engine_ = nullptr;
    int renderSystem_ = 0;
};
