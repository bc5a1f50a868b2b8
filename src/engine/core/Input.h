#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// One finger on the screen.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};
    Phase phase = Phase::Began;
};

// What the player does with pointer, fingers and keys, as game code reads it each frame. Screen
// positions are pixels with the origin at the bottom left. The platform layer (or a script) feeds
// events before the frame; the down and up flags last for that one frame.
class Input {
  public:
    // Keys that move or confirm when no text field has the focus.
    enum class NavKey { Up, Down, Left, Right, Enter, Tab, BackTab };
    // Keys (and controller buttons) that stand for an action of play.
    enum class ActionKey { Hint, Shuffle };

    // Pointer: the mouse, or the first finger.
    static bool GetPointerDown() { return pointerDown_; }
    static bool GetPointer() { return pointerHeld_; }
    static bool GetPointerUp() { return pointerUp_; }
    // Whether the pointer's press comes from a finger (the first finger a touch screen reports as the
    // pointer) rather than a mouse.
    static bool pointerFromTouch() { return pointerFromTouch_; }
    static glm::vec2 pointerPosition() { return pointerPosition_; }
    static float scrollDelta() { return scrollDelta_; }

    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_.at(index); }
    static bool multiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // The back key of the phone (Escape on a desktop).
    static bool GetBackKeyDown() { return backDown_; }
    // A navigation key pressed this frame.
    static bool GetNavKeyDown(NavKey key) { return (navDown_ & Bit(key)) != 0; }
    // Takes a navigation key's press, so no later reader acts on it too this frame.
    static void ConsumeNavKey(NavKey key) { navDown_ &= ~Bit(key); }
    static bool GetActionKeyDown(ActionKey key) {
        return (actionDown_ & (1u << static_cast<unsigned>(key))) != 0;
    }
    // True from a navigation or action key until the next press of the pointer: the player plays with
    // keys, and what has the keyboard's focus is shown.
    static bool keyNavigation() { return keyNavigation_; }

    // True when the pointer is over an interface element that takes taps; answered by the UI layer.
    static bool IsPointerOverUi();
    static void SetPointerOverUiQuery(std::function<bool(glm::vec2)> query);

    // Platform side.
    static void FeedPointerDown(glm::vec2 position, bool fromTouch = false);
    static void FeedPointerMove(glm::vec2 position);
    static void FeedPointerUp(glm::vec2 position);
    static void FeedScroll(float delta) { scrollDelta_ += delta; }
    static void FeedBackKey() { backDown_ = true; }
    static void FeedNavKey(NavKey key) {
        navDown_ |= Bit(key);
        keyNavigation_ = true;
    }
    static void FeedActionKey(ActionKey key) {
        actionDown_ |= 1u << static_cast<unsigned>(key);
        keyNavigation_ = true;
    }
    static void FeedTouches(std::vector<Touch> touches);
    static void EndFrame();
    static void Reset();

  private:
    static unsigned Bit(NavKey key) { return 1u << static_cast<unsigned>(key); }

    static inline bool pointerDown_ = false;
    static inline bool pointerHeld_ = false;
    static inline bool pointerUp_ = false;
    static inline glm::vec2 pointerPosition_{0.f};
    static inline float scrollDelta_ = 0.f;
    static inline bool backDown_ = false;
    static inline unsigned navDown_ = 0;
    static inline unsigned actionDown_ = 0;
    static inline bool keyNavigation_ = false;
    static inline bool pointerFromTouch_ = false;
    static inline bool multiTouch_ = false;
    static inline std::vector<Touch> touches_;
    static inline std::function<bool(glm::vec2)> overUi_;
};

}  // namespace eng
