#pragma once

#include <functional>

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

namespace eng {

// Turns the window's SDL events into what the engine reads: pointer and touches into Input (pixels of
// the drawable, origin bottom left), Escape and the phone's back key into the back key, typed and
// composed text and editing keys into the interface's focused field, and resizes into the canvas size.
class SdlEventPump {
  public:
    explicit SdlEventPump(SDL_Window* window);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Handles every waiting event; false once the player has closed the window.
    bool Pump();
    // Told when the app goes to the background (true: minimised, or the phone's home) and comes back.
    void SetPauseListener(std::function<void(bool paused)> listener) { pauseListener_ = std::move(listener); }
    glm::ivec2 DrawableSize() const;

  private:
    void Handle(const SDL_Event& event);
    // Window coordinates (points, top-left origin) to drawable pixels with a bottom-left origin.
    glm::vec2 ToPixels(float x, float y) const;
    void UpdateTouches(const SDL_Event& event);

    void SetPaused(bool paused);

    SDL_Window* window_;
    bool quit_ = false;
    bool paused_ = false;
    std::function<void(bool)> pauseListener_;
};

}  // namespace eng
