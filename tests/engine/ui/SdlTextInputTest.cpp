/*
 * Feeds hand-made SDL events to the text input handler and follows one input field from gaining
 * focus to ending its edit. The handler's return value tells whether the event was used up, which
 * depends on a field having focus. Events act on the state left by the ones before them, so their
 * order matters.
 */
#include <SDL.h>

#include <cstring>

#include "UiTestScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SdlTextInput.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

SDL_Event TextEvent(Uint32 type, const char* text) {
    SDL_Event event{};
    event.type = type;
    // SDL keeps committed and composing text in separate union members. The zeroed event and the
    // size less one leave a terminating null, and longer text is cut.
    if (type == SDL_TEXTINPUT)
        std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    else
        std::strncpy(event.edit.text, text, sizeof(event.edit.text) - 1);
    return event;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

}  // namespace

TEST_F(UiTestScene, SdlKeyboardAndInputMethodEventsReachTheFocusedField) {
    Object* box = Box("Field", nullptr, {360, 640}, {400, 80});
    auto* field = box->AddComponent<InputField>();
    field->textComponent = Box("Text", box, {360, 640}, {400, 80})->AddComponent<Text>();
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });

    EXPECT_FALSE(SdlTextInput::HandleEvent(TextEvent(SDL_TEXTINPUT, "x")));  // no field focused
    Tap({360, 640});
    EXPECT_TRUE(SdlTextInput::HandleEvent(TextEvent(SDL_TEXTINPUT, "hello")));
    SdlTextInput::HandleEvent(TextEvent(SDL_TEXTEDITING, "\xED\x95\x9C"));
    Frame();
    // The composing text is shown after the committed text once a frame has run.
    EXPECT_EQ(field->textComponent->text, "hello\xED\x95\x9C");
    SdlTextInput::HandleEvent(TextEvent(SDL_TEXTEDITING, ""));
    SdlTextInput::HandleEvent(Key(SDLK_BACKSPACE));
    SdlTextInput::HandleEvent(Key(SDLK_LEFT, KMOD_LSHIFT));
    SdlTextInput::HandleEvent(TextEvent(SDL_TEXTINPUT, "P"));
    // Backspace leaves "hell", Shift+Left selects the last "l", and "P" replaces it.
    EXPECT_EQ(field->text(), "helP");
    // Ctrl+A selects the whole text, so "new" replaces "helP".
    SdlTextInput::HandleEvent(Key(SDLK_a, KMOD_LCTRL));
    SdlTextInput::HandleEvent(TextEvent(SDL_TEXTINPUT, "new"));
    EXPECT_FALSE(SdlTextInput::HandleEvent(Key(SDLK_F5)));
    // Escape ends the edit and is used up, so it does not also count as the back key.
    EXPECT_TRUE(SdlTextInput::HandleEvent(Key(SDLK_ESCAPE)));
    EXPECT_EQ(ended, std::vector<std::string>{"new"});
    // The edit is over, so a second Escape is left for others to handle.
    EXPECT_FALSE(SdlTextInput::HandleEvent(Key(SDLK_ESCAPE)));
}
