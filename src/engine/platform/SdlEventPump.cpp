#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace eng {
namespace {

std::vector<Touch>& Fingers() {
    static std::vector<Touch> fingers;
    return fingers;
}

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

SdlEventPump::SdlEventPump(SDL_Window* window) : window_(window) {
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
            char* text = SDL_GetClipboardText();
            std::string copy = text ? text : "";
            SDL_free(text);
            return copy;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    Canvas::SetScreenSize(glm::vec2(DrawableSize()));
}

SdlEventPump::~SdlEventPump() {
    InputField::SetTextInputHook(nullptr);
    InputField::SetClipboardHooks(nullptr, nullptr);
    Fingers().clear();
}

glm::ivec2 SdlEventPump::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width <= 0 || height <= 0) SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

glm::vec2 SdlEventPump::ToPixels(float x, float y) const {
    int pointsW = 1, pointsH = 1;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    glm::vec2 drawable(DrawableSize());
    float scaleX = pointsW > 0 ? drawable.x / static_cast<float>(pointsW) : 1.f;
    float scaleY = pointsH > 0 ? drawable.y / static_cast<float>(pointsH) : 1.f;
    return {x * scaleX, drawable.y - y * scaleY};
}

bool SdlEventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !quit_;
}

void SdlEventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                Input::FeedPointerDown(
                    ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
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
            Input::FeedScroll(event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            UpdateTouches(event);
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (EventSystem::Focused()) {
                    EventSystem::FeedEditKey(EditKey::Escape);
                } else {
                    Input::FeedBackKey();
                }
                break;
            }
            EditKey edit;
            if (EventSystem::Focused() && EditKeyFor(event.key.keysym, edit)) {
                EventSystem::FeedEditKey(edit, (event.key.keysym.mod & KMOD_SHIFT) != 0);
            }
            break;
        }
        case SDL_TEXTINPUT:
            EventSystem::FeedTextInput(event.text.text);
            break;
        case SDL_TEXTEDITING:
            EventSystem::FeedComposition(event.edit.text);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Canvas::SetScreenSize(glm::vec2(DrawableSize()));
            break;
        default:
            break;
    }
}

void SdlEventPump::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (pauseListener_) pauseListener_(paused);
}

void SdlEventPump::UpdateTouches(const SDL_Event& event) {
    // SDL also reports the first finger as the mouse, so the pointer needs nothing here.
    glm::vec2 drawable(DrawableSize());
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
        fingers.push_back(touch);
    } else if (found != fingers.end()) {
        found->deltaPosition = position - found->position;
        found->position = position;
        found->phase = event.type == SDL_FINGERUP ? Touch::Phase::Ended : Touch::Phase::Moved;
    }
    Input::FeedTouches(fingers);
    std::erase_if(fingers, [](const Touch& touch) { return touch.phase == Touch::Phase::Ended; });
}

}  // namespace eng
