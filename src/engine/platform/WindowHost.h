#pragma once

#include <string>

#include <glm/glm.hpp>

namespace eng {

class Engine;
class SdlEventPump;

// What the frame loop needs from the screen it runs on: events in, a frame shown, screenshots.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    // Hooks into the engine; false with a message when there is no screen to open.
    virtual bool Open(Engine& engine, std::string& error) = 0;
    // Unhooks from the engine before it goes.
    virtual void Close() {}
    // Feeds input into the engine; false when the player closed the app.
    virtual bool PumpEvents() = 0;
    virtual void Present() = 0;
    // Draws the current state of the game and saves it as a PNG.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // Drawable size in pixels.
    virtual glm::ivec2 ScreenSize() const = 0;
    // A host without a screen advances time in fixed steps instead of waiting for the frame rate.
    virtual bool fixedStep() const = 0;
    // The queue the window system's events arrive in, where scripts post theirs; null when there is none.
    virtual SdlEventPump* events() { return nullptr; }
};

}  // namespace eng
