#pragma once

#include <memory>

#include "engine/platform/WindowHost.h"

namespace eng {

class RenderHost;
class SdlEventPump;

// No window and no sound card: the game runs headless, as fast as the machine allows, for tests and
// scripted runs. Its events come through SDL's queue without a window (what scripts post, and a quit on
// SIGTERM). Nothing is drawn until a screenshot is asked for; then an offscreen context draws that frame.
class NullWindowHost : public WindowHost {
  public:
    NullWindowHost();
    ~NullWindowHost() override;

    bool Open(Engine& engine, std::string& error) override;
    void Close() override;
    bool PumpEvents() override;
    void Present() override {}
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    glm::ivec2 ScreenSize() const override { return {720, 1280}; }
    bool fixedStep() const override { return true; }
    SdlEventPump* events() override { return events_.get(); }

  private:
    std::unique_ptr<RenderHost> renderer_;
    std::unique_ptr<SdlEventPump> events_;
};

}  // namespace eng
