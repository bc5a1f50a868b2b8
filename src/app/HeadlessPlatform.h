#pragma once

#include "app/Platform.h"

// No window, no events: the game runs as fast as the machine allows, for tests and scripted runs.
class HeadlessPlatform : public Platform {
  public:
    bool Open(std::string&) override { return true; }
    bool PumpEvents() override { return true; }
    void Present() override {}
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        error = "no renderer is running, so no screenshot of " + path + " can be taken";
        return false;
    }
    glm::ivec2 ScreenSize() const override { return {720, 1280}; }
    bool fixedStep() const override { return true; }
};
