#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

namespace eng {

// Turns the window's SDL events into what the engine reads: pointer, wheel and touches into Input (pixels
// of the drawable, origin bottom left), Escape and the phone's back key into the back key, arrows, Tab,
// Enter, Space, H and S and a game controller's buttons into navigation and action keys, typed and
// composed text and editing keys into the interface's focused field, resizes into the canvas size, and
// a window minimised, hidden, out of focus or closed into the app going to the background. Scripts and
// tests post real SDL events into the same queue, which the next Pump handles as the window system's.
class SdlEventPump {
  public:
    // What the window system can tell a window.
    enum class WindowEvent { Minimise, Restore, FocusLost, Close };
    // Keys a script can press.
    enum class Key { Back, Left, Right, Up, Down, Enter, Tab, Escape, Space, H, S };
    // A game controller's buttons the game reads.
    enum class PadButton { A, B, X, Y, Start, Up, Down, Left, Right };

    explicit SdlEventPump(SDL_Window* window);
    // No window (headless runs): SDL's event queue alone, for a screen of the given size. Null with error
    // set when SDL's events cannot start.
    static std::unique_ptr<SdlEventPump> Windowless(glm::ivec2 screenSize, std::string& error);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Handles every waiting event; false once the player has closed the window or the process was asked
    // to quit (SDL turns SIGINT and SIGTERM into a quit event).
    bool Pump();
    // Told when the app goes to the background (true: minimised, hidden, out of focus, closing) and comes
    // back (false); once for each change.
    void SetPauseListener(std::function<void(bool paused)> listener) { pauseListener_ = std::move(listener); }
    bool paused() const { return paused_; }
    glm::ivec2 DrawableSize() const;

    // Queue the events the window system would send; false with error set when SDL refuses them.
    bool PostWindowEvent(WindowEvent event, std::string& error);
    // A key pressed and let go (with Shift held when asked).
    bool PostKey(Key key, std::string& error, bool shift = false);
    // Text as the input method commits it, in as many text events as it takes.
    bool PostText(std::string_view utf8, std::string& error);
    // A finger put down, moved or lifted at a screen point (points, top-left origin). The first finger
    // down is also reported as the mouse, as the window system does for a touch screen.
    enum class FingerAction { Down, Move, Up };
    bool PostFinger(FingerAction action, int finger, glm::vec2 point, std::string& error);
    // The mouse moved to a point (points, top-left origin) and its wheel turned by notches (up > 0).
    bool PostWheel(glm::vec2 point, float notches, std::string& error);
    // A controller button pressed and let go.
    bool PostPadButton(PadButton button, std::string& error);

  private:
    SdlEventPump(SDL_Window* window, glm::ivec2 windowlessSize);
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandlePad(const SDL_Event& event);
    void OpenControllers();
    // Window coordinates (points, top-left origin) to drawable pixels with a bottom-left origin.
    glm::vec2 ToPixels(float x, float y) const;
    void UpdateTouches(const SDL_Event& event);
    bool Push(SDL_Event& event, std::string& error);
    unsigned windowId() const;

    void SetPaused(bool paused);
    void UpdatePaused() { SetPaused(quit_ || minimised_ || !focused_); }

    SDL_Window* window_;
    glm::ivec2 windowlessSize_{0, 0};
    bool ownsEvents_ = false;
    bool ownsControllers_ = false;
    int firstFinger_ = -1;
    bool quit_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool paused_ = false;
    std::function<void(bool)> pauseListener_;
};

}  // namespace eng
