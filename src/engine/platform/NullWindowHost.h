#pragma once

#include <memory>

#include "engine/platform/WindowHost.h"

namespace eng {

class RenderHost;

// No window and no events: the game runs headless, as fast as the machine allows, for tests and scripted
// runs. Nothing is drawn until a screenshot is asked for; then an offscreen context draws that one frame.
class NullWindowHost : public WindowHost {
  public:
    NullWindowHost();
    ~NullWindowHost() override;

    bool Open(Engine&, std::string&) override { return true; }
    void Close() override;
    bool PumpEvents() override { return true; }
    void Present() override {}
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    glm::ivec2 ScreenSize() const override { return {720, 1280}; }
    bool fixedStep() const override { return true; }

  private:
    std::unique_ptr<RenderHost> renderer_;
};

}  // namespace eng
