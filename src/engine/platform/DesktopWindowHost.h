#pragma once

#include <memory>

#include "engine/platform/WindowHost.h"

namespace eng {

class RenderHost;
class SdlEventPump;

// A resizable portrait window on the desktop: mouse, touch and keyboard in, a frame drawn each step.
class DesktopWindowHost : public WindowHost {
  public:
    DesktopWindowHost();
    ~DesktopWindowHost() override;

    bool Open(Engine& engine, std::string& error) override;
    void Close() override;
    bool PumpEvents() override;
    void Present() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    glm::ivec2 ScreenSize() const override;
    bool fixedStep() const override { return false; }
    SdlEventPump* events() override { return events_.get(); }

  private:
    std::unique_ptr<RenderHost> host_;
    std::unique_ptr<SdlEventPump> events_;
    Engine* engine_ = nullptr;
    int renderSystem_ = 0;
};

}  // namespace eng
