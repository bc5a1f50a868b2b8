#pragma once

#include <string>

#include <glm/glm.hpp>

namespace eng {
class Engine;
class SdlEventPump;
}  // namespace eng

// What the app loop needs from the machine it runs on: events, showing a frame, screenshots. A phone
// port replaces this, not the game.
class Platform {
  public:
    virtual ~Platform() = default;
    // Hooks into the engine; false with a message when the platform cannot start.
    virtual bool Open(eng::Engine& engine, std::string& error) = 0;
    // Unhooks from the engine before it goes.
    virtual void Close() {}
    // Feeds input into the engine; false when the player closed the app.
    virtual bool PumpEvents() = 0;
    virtual void Present() = 0;
    // Draws the current state of the game and saves it as a PNG.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // Drawable size in pixels.
    virtual glm::ivec2 ScreenSize() const = 0;
    // Headless platforms advance time in fixed steps instead of waiting for the frame rate.
    virtual bool fixedStep() const = 0;
    // The queue the window system's events arrive in, where scripts post theirs; null when there is none.
    virtual eng::SdlEventPump* events() { return nullptr; }
};
