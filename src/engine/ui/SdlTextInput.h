#pragma once

union SDL_Event;

namespace eng {

// The bridge from SDL's keyboard and input-method events to the focused input field: typed text,
// the composition being entered, and the editing keys (arrows, Home/End, Backspace/Delete, Enter,
// Escape, and Ctrl with A, C, X, V). Install switches SDL's text input on while a field is focused
// and connects the clipboard.
class SdlTextInput {
  public:
    static void Install();
    // True when the event went to a focused field (the caller then treats it as used, so Escape does
    // not also act as the back key).
    static bool HandleEvent(const SDL_Event& event);
};

}  // namespace eng
