/*
 * Turns SDL's event queue into game input: Pump drains the queue, and Handle passes each event to
 * Input, EventSystem or Canvas, or keeps it as window state. The Post methods go the other way and
 * push made-up events into the same queue, so scripted input takes the path of real input at the
 * next Pump. SDL counts points from the top left, the game counts drawable pixels from the bottom
 * left, and the conversion happens here. A pump with a window also installs hooks in InputField,
 * which its destructor removes.
 */
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace eng {
namespace {

// The fingers now on the screen, kept between events because Input is fed the whole list on each
// change. The list belongs to the process and not to one pump, so the destructor empties it for
// the next.
std::vector<Touch>& Fingers() {
    static std::vector<Touch> fingers;
    return fingers;
}

// False means the key does not navigate, and out is then left unset. Space counts as Enter, which
// is why HandleKey must hold it back while a field is being edited.
bool NavKeyFor(SDL_Keycode key, Input::NavKey& out) {
    switch (key) {
        case SDLK_UP:
            out = Input::NavKey::Up;
            return true;
        case SDLK_DOWN:
            out = Input::NavKey::Down;
            return true;
        case SDLK_LEFT:
            out = Input::NavKey::Left;
            return true;
        case SDLK_RIGHT:
            out = Input::NavKey::Right;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = Input::NavKey::Enter;
            return true;
        case SDLK_TAB:
            out = Input::NavKey::Tab;
            return true;
        case SDLK_SPACE:
            out = Input::NavKey::Enter;
            return true;
        default:
            return false;
    }
}

bool ActionKeyFor(SDL_Keycode key, Input::ActionKey& out) {
    switch (key) {
        case SDLK_h:
            out = Input::ActionKey::Hint;
            return true;
        case SDLK_s:
            out = Input::ActionKey::Shuffle;
            return true;
        default:
            return false;
    }
}

void FeedNav(SDL_Keycode key, Uint16 mod) {
    Input::NavKey nav;
    if (!NavKeyFor(key, nav)) return;
    // SDL gives Shift+Tab the same key code as Tab, so the modifier has to tell them apart.
    if (nav == Input::NavKey::Tab && (mod & KMOD_SHIFT) != 0) nav = Input::NavKey::BackTab;
    Input::FeedNavKey(nav);
}

// The result decides whether out counts: for the four letters out is set even without Ctrl, but
// false is returned. A plain "a" is thus no edit key and reaches the field as a text event, while
// Ctrl+A selects all.
bool EditKeyFor(const SDL_Keysym& key, EditKey& out) {
    bool command = (key.mod & KMOD_CTRL) != 0;
    switch (key.sym) {
        case SDLK_LEFT:
            out = EditKey::Left;
            return true;
        case SDLK_RIGHT:
            out = EditKey::Right;
            return true;
        case SDLK_HOME:
            out = EditKey::Home;
            return true;
        case SDLK_END:
            out = EditKey::End;
            return true;
        case SDLK_BACKSPACE:
            out = EditKey::Backspace;
            return true;
        case SDLK_DELETE:
            out = EditKey::Delete;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = EditKey::Enter;
            return true;
        case SDLK_a:
            out = EditKey::SelectAll;
            return command;
        case SDLK_c:
            out = EditKey::Copy;
            return command;
        case SDLK_x:
            out = EditKey::Cut;
            return command;
        case SDLK_v:
            out = EditKey::Paste;
            return command;
        default:
            return false;
    }
}

}  // namespace

// Delegates with a windowless size of zero, then sets up what needs a real window: text input,
// clipboard, canvas size and controllers.
SdlEventPump::SdlEventPump(SDL_Window* window) : SdlEventPump(window, glm::ivec2(0)) {
    // SDL may start with text input on, so it is turned off here until a field asks for it through
    // the hook.
    SDL_StopTextInput();
    InputField::SetTextInputHook([](bool active) {
        if (active) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
    InputField::SetClipboardHooks(
        [] {
            // SDL allocates this text for the caller, so it is copied and then freed with
            // SDL_free. A null becomes an empty string.
            char* text = SDL_GetClipboardText();
            std::string copy = text ? text : "";
            SDL_free(text);
            return copy;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    // Sets the first size; later ones come with the window's size events.
    Canvas::SetScreenSize(glm::vec2(DrawableSize()));
    // A controller is a convenience: without the subsystem the game plays on as before.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        // Remembered so that the destructor quits the subsystem only if it was started here.
        ownsControllers_ = true;
        OpenControllers();
    }
}

// SDL sends button events only for controllers that have been opened. This covers those already
// plugged in; later ones are opened when their device event arrives.
void SdlEventPump::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
    }
}

// The common part of both ways to make a pump: it stores its arguments and touches neither SDL nor
// the hooks.
SdlEventPump::SdlEventPump(SDL_Window* window, glm::ivec2 windowlessSize)
    : window_(window), windowlessSize_(windowlessSize) {}

// Makes a pump for a run without a window, where screenSize stands for both the window and the
// drawable size. When SDL's events cannot start, it returns null with error set and leaves nothing
// to undo.
std::unique_ptr<SdlEventPump> SdlEventPump::Windowless(glm::ivec2 screenSize, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        error = std::string("Could not start SDL events: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlEventPump> pump(new SdlEventPump(nullptr, screenSize));
    // Set only after the subsystem has started, so that each start is matched by one quit in the
    // destructor.
    pump->ownsEvents_ = true;
    // Whatever an earlier run in this process left in the queue is not for this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return pump;
}

SdlEventPump::~SdlEventPump() {
    // Only a pump with a window installed these hooks, so a windowless one leaves them as they
    // are.
    if (window_) {
        InputField::SetTextInputHook(nullptr);
        InputField::SetClipboardHooks(nullptr, nullptr);
    }
    Fingers().clear();
    if (ownsControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (ownsEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The size in pixels, which on a high-density screen is larger than the window's size in points.
// Without a window it is the fixed size given at creation.
glm::ivec2 SdlEventPump::DrawableSize() const {
    if (!window_) return windowlessSize_;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // Falls back to the size in points when the drawable has no usable size.
    if (width <= 0 || height <= 0) SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

// Scales points to pixels and turns y upside down. In a 450x800 window with a 900x1600 drawable,
// (100, 200) becomes (200, 1200). Without a window the scale is 1 and only y changes: on 720x1280
// the same point becomes (100, 1080).
glm::vec2 SdlEventPump::ToPixels(float x, float y) const {
    int pointsW = 1, pointsH = 1;
    if (window_) {
        SDL_GetWindowSize(window_, &pointsW, &pointsH);
    } else {
        pointsW = windowlessSize_.x;
        pointsH = windowlessSize_.y;
    }
    glm::vec2 drawable(DrawableSize());
    // A window of zero width or height would divide by zero, so the scale stays 1.
    float scaleX = pointsW > 0 ? drawable.x / static_cast<float>(pointsW) : 1.f;
    float scaleY = pointsH > 0 ? drawable.y / static_cast<float>(pointsH) : 1.f;
    return {x * scaleX, drawable.y - y * scaleY};
}

// Handles everything waiting and does not block. The events behind a quit in the queue are still
// handled before false is returned.
bool SdlEventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !quit_;
}

void SdlEventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            UpdatePaused();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                // The second argument is true when SDL made this mouse event from a finger.
                Input::FeedPointerDown(
                    ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                    event.button.which == SDL_TOUCH_MOUSEID);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                Input::FeedPointerUp(
                    ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            Input::FeedPointerMove(
                ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            // preciseY keeps fractions of a notch, which the whole-number y would lose.
            Input::FeedScroll(event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            UpdateTouches(event);
            break;
        case SDL_KEYDOWN:
            HandleKey(event);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            HandlePad(event);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event "which" is a device index, as SDL_GameControllerOpen expects, and not
            // an instance id.
            if (ownsControllers_ && SDL_IsGameController(event.cdevice.which))
                SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_TEXTINPUT:
            EventSystem::FeedTextInput(event.text.text);
            break;
        case SDL_TEXTEDITING:
            // Text an input method is still composing, not yet entered; finished text comes as
            // SDL_TEXTINPUT.
            EventSystem::FeedComposition(event.edit.text);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        default:
            break;
    }
}

// Offers a key to one taker at a time. Escape and back come first, then the focused field's edit
// keys, then the game's action keys, and navigation gets the rest.
void SdlEventPump::HandleKey(const SDL_Event& event) {
    SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        // With a field focused the key only leaves the editing; it takes a second press to go back
        // in the game.
        if (EventSystem::Focused()) {
            EventSystem::FeedEditKey(EditKey::Escape);
        } else {
            Input::FeedBackKey();
        }
        return;
    }
    EditKey edit;
    // Asked before navigation, so that Left, Right and Enter work inside the field and do not move
    // between controls.
    if (EventSystem::Focused() && EditKeyFor(event.key.keysym, edit)) {
        EventSystem::FeedEditKey(edit, (event.key.keysym.mod & KMOD_SHIFT) != 0);
        return;
    }
    // Letters and the space bar are text while a field is being edited.
    if (EventSystem::Focused()) {
        // EditKeyFor knows none of these three, so they still navigate from inside a field. Any
        // other key ends here, or typing "h" would also ask for a hint.
        if (key == SDLK_UP || key == SDLK_DOWN || key == SDLK_TAB) FeedNav(key, event.key.keysym.mod);
        return;
    }
    Input::ActionKey action;
    if (ActionKeyFor(key, action)) {
        Input::FeedActionKey(action);
        return;
    }
    FeedNav(key, event.key.keysym.mod);
}

// Maps buttons to the same navigation and action keys as the keyboard, so the game needs no
// controller code of its own. Only presses arrive here; Handle ignores releases.
void SdlEventPump::HandlePad(const SDL_Event& event) {
    switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            Input::FeedNavKey(Input::NavKey::Up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            Input::FeedNavKey(Input::NavKey::Down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            Input::FeedNavKey(Input::NavKey::Left);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            Input::FeedNavKey(Input::NavKey::Right);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            Input::FeedNavKey(Input::NavKey::Enter);
            break;
        case SDL_CONTROLLER_BUTTON_X:
            Input::FeedActionKey(Input::ActionKey::Hint);
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            Input::FeedActionKey(Input::ActionKey::Shuffle);
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            // B goes back; Start opens the pause (the back key's work during play) and closes it again.
            if (EventSystem::Focused()) {
                EventSystem::FeedEditKey(EditKey::Escape);
            } else {
                Input::FeedBackKey();
            }
            break;
        default:
            break;
    }
}

// Keeps the minimised, focused and quit flags in step with the window. Events that change one of
// them leave the switch by break and reach UpdatePaused; a size change or an unknown event returns
// before it.
void SdlEventPump::HandleWindowEvent(const SDL_Event& event) {
    // Another window of the process (a headless screenshot's) is none of this pump's business.
    if (event.window.windowID != windowId()) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Canvas::SetScreenSize(glm::vec2(DrawableSize()));
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // The game has one window: closing it quits.
            quit_ = true;
            break;
        default:
            return;
    }
    UpdatePaused();
}

// SDL numbers windows from 1, so 0 means none. Events posted by a windowless pump carry 0 and so
// still match in HandleWindowEvent.
unsigned SdlEventPump::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

bool SdlEventPump::Push(SDL_Event& event, std::string& error) {
    event.common.timestamp = SDL_GetTicks();
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // failure, so only 1 is success. SDL copies the event, which may be a local of the caller.
    if (SDL_PushEvent(&event) == 1) return true;
    error = std::string("SDL did not take the event: ") + SDL_GetError();
    return false;
}

bool SdlEventPump::PostWindowEvent(WindowEvent kind, std::string& error) {
    std::vector<SDL_WindowEventID> ids;
    switch (kind) {
        case WindowEvent::Minimise:
            ids = {SDL_WINDOWEVENT_MINIMIZED};
            break;
        case WindowEvent::Restore:
            // A window brought back is also given the focus.
            ids = {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED};
            break;
        case WindowEvent::FocusLost:
            ids = {SDL_WINDOWEVENT_FOCUS_LOST};
            break;
        case WindowEvent::Close:
            ids = {SDL_WINDOWEVENT_CLOSE};
            break;
    }
    // Posting stops at the first event refused; one queued before it stays in the queue.
    for (SDL_WindowEventID id : ids) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId();
        event.window.event = static_cast<Uint8>(id);
        if (!Push(event, error)) return false;
    }
    return true;
}

// Posts one press and release of a key. Nothing reaches the game until the next Pump. A key added
// to the enum needs a row in this table, or the call fails with "no such key".
bool SdlEventPump::PostKey(Key key, std::string& error, bool shift) {
    static const struct {
        Key key;
        SDL_Keycode code;
        SDL_Scancode scancode;
    } kKeys[] = {
        {Key::Back, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK},
        {Key::Left, SDLK_LEFT, SDL_SCANCODE_LEFT},
        {Key::Right, SDLK_RIGHT, SDL_SCANCODE_RIGHT},
        {Key::Up, SDLK_UP, SDL_SCANCODE_UP},
        {Key::Down, SDLK_DOWN, SDL_SCANCODE_DOWN},
        {Key::Enter, SDLK_RETURN, SDL_SCANCODE_RETURN},
        {Key::Tab, SDLK_TAB, SDL_SCANCODE_TAB},
        {Key::Escape, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
        {Key::Space, SDLK_SPACE, SDL_SCANCODE_SPACE},
        {Key::H, SDLK_h, SDL_SCANCODE_H},
        {Key::S, SDLK_s, SDL_SCANCODE_S},
    };
    for (const auto& entry : kKeys) {
        if (entry.key != key) continue;
        // Handle acts on the press alone; the release completes the pair a real key would send.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = windowId();
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = entry.code;
            event.key.keysym.scancode = entry.scancode;
            // Left shift is enough, as the KMOD_SHIFT tests above match either side.
            event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
            if (!Push(event, error)) return false;
        }
        return true;
    }
    error = "no such key";
    return false;
}

// Sends text as a row of input events, each holding at most kPiece bytes, with one byte left for
// the closing zero. With SDL's 32-byte buffer, 40 ASCII letters go as 31 and 9 bytes. Eleven
// 3-byte characters make 33 bytes: byte 31 is a continuation byte, so the cut moves back to 30 and
// the last 3 follow. Empty text posts nothing and succeeds.
bool SdlEventPump::PostText(std::string_view utf8, std::string& error) {
    constexpr size_t kPiece = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    while (!utf8.empty()) {
        size_t length = std::min(kPiece, utf8.size());
        // Cut before a continuation byte, so no character is split between two events.
        while (length < utf8.size() && length > 0 &&
               (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
            --length;
        // A run of nothing but continuation bytes would walk the cut back to zero and the loop
        // would never end, so such text is cut at the full length.
        if (length == 0) length = std::min(kPiece, utf8.size());
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId();
        utf8.copy(event.text.text, length);
        if (!Push(event, error)) return false;
        utf8.remove_prefix(length);
    }
    return true;
}

// Takes a point in window points from the top left, not in pixels. SDL wants finger positions as
// fractions of the window: (225, 200) in a 450x800 window is sent as (0.5, 0.25), which
// UpdateTouches turns back into pixels.
bool SdlEventPump::PostFinger(FingerAction action, int finger, glm::vec2 point, std::string& error) {
    const glm::vec2 size = windowlessSize_.x > 0 ? glm::vec2(windowlessSize_) : glm::vec2(DrawableSize());
    int pointsW = 0, pointsH = 0;
    if (window_) SDL_GetWindowSize(window_, &pointsW, &pointsH);
    const glm::vec2 points = window_ ? glm::vec2(pointsW, pointsH) : size;
    SDL_Event event{};
    event.type = action == FingerAction::Down ? SDL_FINGERDOWN
                 : action == FingerAction::Up ? SDL_FINGERUP
                                              : SDL_FINGERMOTION;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = points.x > 0 ? point.x / points.x : 0.f;
    event.tfinger.y = points.y > 0 ? point.y / points.y : 0.f;
    event.tfinger.pressure = action == FingerAction::Up ? 0.f : 1.f;
    event.tfinger.windowID = windowId();
    if (!Push(event, error)) return false;
    // The window system reports the first finger down, until it lifts, as the mouse too.
    if (action == FingerAction::Down && firstFinger_ < 0) firstFinger_ = finger;
    // Only the first finger doubles as the mouse. If finger 3 goes down and then finger 4, finger
    // 4 sends touch events alone; when 3 lifts, the mouse button is released, and 4 does not take
    // over. The next finger to go down does.
    if (finger != firstFinger_) return true;
    SDL_Event mouse{};
    const Sint32 x = static_cast<Sint32>(std::lround(point.x)), y = static_cast<Sint32>(std::lround(point.y));
    if (action == FingerAction::Move) {
        mouse.type = SDL_MOUSEMOTION;
        mouse.motion.windowID = windowId();
        mouse.motion.which = SDL_TOUCH_MOUSEID;
        mouse.motion.state = SDL_BUTTON_LMASK;
        mouse.motion.x = x;
        mouse.motion.y = y;
    } else {
        mouse.type = action == FingerAction::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        mouse.button.windowID = windowId();
        // Marks the event as made from a touch, which Handle passes on to Input with the press.
        mouse.button.which = SDL_TOUCH_MOUSEID;
        mouse.button.button = SDL_BUTTON_LEFT;
        mouse.button.state = action == FingerAction::Down ? SDL_PRESSED : SDL_RELEASED;
        mouse.button.clicks = 1;
        mouse.button.x = x;
        mouse.button.y = y;
    }
    // Cleared before the push, so a refused event does not block the next first finger.
    if (action == FingerAction::Up) firstFinger_ = -1;
    return Push(mouse, error);
}

// Scrolling carries no position into Input, so the pointer is first moved to the point and the
// wheel turned after it. The order of the two events matters.
bool SdlEventPump::PostWheel(glm::vec2 point, float notches, std::string& error) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = windowId();
    motion.motion.x = static_cast<Sint32>(std::lround(point.x));
    motion.motion.y = static_cast<Sint32>(std::lround(point.y));
    if (!Push(motion, error)) return false;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = windowId();
    // Whole notches only: 0.5 becomes 0 here, while preciseY, which Handle reads, keeps 0.5.
    wheel.wheel.y = static_cast<Sint32>(notches);
    wheel.wheel.preciseY = notches;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return Push(wheel, error);
}

// Posts a press and a release of a controller button, by table as PostKey does for keys.
// Controller events have no window id to fill in.
bool SdlEventPump::PostPadButton(PadButton button, std::string& error) {
    static const struct {
        PadButton button;
        SDL_GameControllerButton code;
    } kButtons[] = {
        {PadButton::A, SDL_CONTROLLER_BUTTON_A},
        {PadButton::B, SDL_CONTROLLER_BUTTON_B},
        {PadButton::X, SDL_CONTROLLER_BUTTON_X},
        {PadButton::Y, SDL_CONTROLLER_BUTTON_Y},
        {PadButton::Start, SDL_CONTROLLER_BUTTON_START},
        {PadButton::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {PadButton::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {PadButton::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {PadButton::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    for (const auto& entry : kButtons) {
        if (entry.button != button) continue;
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.cbutton.button = static_cast<Uint8>(entry.code);
            event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            if (!Push(event, error)) return false;
        }
        return true;
    }
    error = "no such button";
    return false;
}

// Tells the listener about changes only, never the same state twice in a row. The flag is set
// first, so a listener that reads it finds the new state.
void SdlEventPump::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (pauseListener_) pauseListener_(paused);
}

void SdlEventPump::UpdateTouches(const SDL_Event& event) {
    // SDL also reports the first finger as the mouse, so the pointer needs nothing here.
    glm::vec2 drawable(DrawableSize());
    // Finger positions are fractions of the window from the top left: (0.5, 0.25) on a 900x1600
    // drawable is (450, 1200).
    glm::vec2 position(event.tfinger.x * drawable.x, drawable.y - event.tfinger.y * drawable.y);
    auto& fingers = Fingers();
    auto found = std::find_if(fingers.begin(), fingers.end(), [&](const Touch& touch) {
        return touch.fingerId == static_cast<int>(event.tfinger.fingerId);
    });
    if (event.type == SDL_FINGERDOWN) {
        Touch touch;
        touch.fingerId = static_cast<int>(event.tfinger.fingerId);
        touch.position = position;
        touch.phase = Touch::Phase::Began;
        // The push may move the vector's storage, so found must not be used after it.
        fingers.push_back(touch);
    } else if (found != fingers.end()) {
        // The step is taken from the old position, so it must come before the position is
        // overwritten. A move or lift of a finger not in the list changes nothing.
        found->deltaPosition = position - found->position;
        found->position = position;
        found->phase = event.type == SDL_FINGERUP ? Touch::Phase::Ended : Touch::Phase::Moved;
    }
    Input::FeedTouches(fingers);
    // Lifted fingers are dropped only after being fed once, or the game would never see their
    // Ended phase.
    std::erase_if(fingers, [](const Touch& touch) { return touch.phase == Touch::Phase::Ended; });
}

}  // namespace eng
