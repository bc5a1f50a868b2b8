/*
 * Passes SDL keyboard and input-method events to EventSystem while an InputField has the focus,
 * and gives InputField the functions that switch text input and reach the clipboard. Install
 * registers those functions; HandleEvent then takes events one at a time and leaves key presses to
 * HandleKey. No state is kept here, since the focus is looked up anew for each event.
 */
#include "engine/ui/SdlTextInput.h"

#include <string>

#include <SDL.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace eng {

namespace {

// Text input and the clipboard belong to SDL's video subsystem, so the hooks do nothing while it
// is not running.
bool VideoReady() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool HandleKey(const SDL_KeyboardEvent& key) {
    bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // KMOD_GUI is the Command key on a Mac, so Command+C copies there just as Ctrl+C does
    // elsewhere.
    bool command = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (key.keysym.sym) {
        case SDLK_LEFT:
            EventSystem::FeedEditKey(EditKey::Left, shift);
            return true;
        case SDLK_RIGHT:
            EventSystem::FeedEditKey(EditKey::Right, shift);
            return true;
        case SDLK_HOME:
            EventSystem::FeedEditKey(EditKey::Home, shift);
            return true;
        case SDLK_END:
            EventSystem::FeedEditKey(EditKey::End, shift);
            return true;
        case SDLK_BACKSPACE:
            EventSystem::FeedEditKey(EditKey::Backspace);
            return true;
        case SDLK_DELETE:
            EventSystem::FeedEditKey(EditKey::Delete);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            EventSystem::FeedEditKey(EditKey::Enter);
            return true;
        case SDLK_ESCAPE:
        // The Android back button arrives as this key and is treated like Escape.
        case SDLK_AC_BACK:
            EventSystem::FeedEditKey(EditKey::Escape);
            return true;
        default:
            break;
    }
    // A plain letter is not consumed as a key press; its character arrives separately as
    // SDL_TEXTINPUT.
    if (!command) return false;
    switch (key.keysym.sym) {
        case SDLK_a:
            EventSystem::FeedEditKey(EditKey::SelectAll);
            return true;
        case SDLK_c:
            EventSystem::FeedEditKey(EditKey::Copy);
            return true;
        case SDLK_x:
            EventSystem::FeedEditKey(EditKey::Cut);
            return true;
        case SDLK_v:
            EventSystem::FeedEditKey(EditKey::Paste);
            return true;
        default:
            return false;
    }
}

}  // namespace

void SdlTextInput::Install() {
    InputField::SetTextInputHook([](bool active) {
        if (!VideoReady()) return;
        if (active)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    InputField::SetClipboardHooks(
        [] {
            if (!VideoReady() || !SDL_HasClipboardText()) return std::string();
            char* text = SDL_GetClipboardText();
            // SDL hands over a buffer the caller must release with SDL_free, so the text is copied
            // before that.
            std::string copy = text ? text : "";
            SDL_free(text);
            return copy;
        },
        [](const std::string& text) {
            if (VideoReady()) SDL_SetClipboardText(text.c_str());
        });
}

bool SdlTextInput::HandleEvent(const SDL_Event& event) {
    // With nothing focused the cast yields null too, and the event stays free for other users.
    if (!dynamic_cast<InputField*>(EventSystem::Focused())) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            EventSystem::FeedTextInput(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            EventSystem::FeedComposition(event.edit.text);
            return true;
#if SDL_VERSION_ATLEAST(2, 0, 22)
        case SDL_TEXTEDITING_EXT:
            EventSystem::FeedComposition(event.editExt.text ? event.editExt.text : "");
            return true;
#endif
        case SDL_KEYDOWN:
            return HandleKey(event.key);
        // Releases count as used for every key while a field is focused, even where HandleKey
        // declined the press.
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

}  // namespace eng
