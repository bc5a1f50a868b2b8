/*
 * Connects a text editor to the focus, the platform's text input and clipboard hooks, and the Text
 * that shows it. A click activates the field; losing focus, being disabled and
 * DeactivateInputField all go to the editor's Unfocus, while its onEndEdit callback closes text
 * input, releases the focus and tells listeners. LateUpdate copies the editor's text, caret and
 * selection to the Text, so changes made directly to that Text are overwritten.
 */
#include "engine/ui/InputField.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
struct Hooks {
    std::function<void(bool)> textInput;
    std::function<std::string()> readClipboard;
    std::function<void(const std::string&)> writeClipboard;
};
// One set of hooks shared by all fields, created on first use so it exists whichever static code
// runs first.
Hooks& PlatformHooks() {
    static Hooks hooks;
    return hooks;
}
}  // namespace

InputField::InputField() {
    Bind();
}

InputField::InputField(const InputField& other)
    : Clonable<InputField, Selectable>(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit),
      editor_(other.editor_) {
    // The copied editor may still carry callbacks that capture the other field; binding again
    // points them at this one.
    Bind();
}

void InputField::Bind() {
    editor_.onValueChanged = [this](const std::string& text) { onValueChanged.Invoke(text); };
    editor_.onEndEdit = [this](const std::string& text) {
        if (auto& hook = PlatformHooks().textInput) hook(false);
        // If the focus has already moved to another component, it is left alone.
        if (EventSystem::Focused() == this) EventSystem::SetFocused(nullptr);
        onEndEdit.Invoke(text);
    };
    editor_.readClipboard = [] {
        return PlatformHooks().readClipboard ? PlatformHooks().readClipboard() : "";
    };
    editor_.writeClipboard = [](const std::string& text) {
        if (PlatformHooks().writeClipboard) PlatformHooks().writeClipboard(text);
    };
}

void InputField::SetTextInputHook(std::function<void(bool active)> hook) {
    PlatformHooks().textInput = std::move(hook);
}

void InputField::SetClipboardHooks(std::function<std::string()> read,
                                   std::function<void(const std::string&)> write) {
    PlatformHooks().readClipboard = std::move(read);
    PlatformHooks().writeClipboard = std::move(write);
}

void InputField::SetCharacterLimit(int limit) {
    editor_.model.characterLimit = limit < 0 ? 0 : limit;
    // Only a positive limit can set the text again: limit 5 with 8 characters does, limit 0 does
    // not.
    if (limit > 0 && editor_.model.Length() > limit) editor_.SetText(editor_.Text());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable() || editor_.Focused()) return;
    // Taking the focus first lets a previous field finish, so any hook(false) it sends comes
    // before this field's hook(true) and does not switch text input off again.
    EventSystem::SetFocused(this);
    editor_.Focus();
    blinkClock_ = 0.0f;
    if (auto& hook = PlatformHooks().textInput) hook(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    editor_.Unfocus();
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::OnFocusLost() {
    editor_.Unfocus();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    editor_.Unfocus();
}

void InputField::LateUpdate() {
    blinkClock_ += Time::unscaledDeltaTime();
    Refresh();
}

void InputField::Refresh() {
    const TextEditModel& model = editor_.model;
    bool empty = model.Length() == 0 && !model.Composing();
    if (Text* shown = textComponent.Get()) {
        shown->text = model.DisplayText();
        // The caret stays lit while it moves, and blinks when it rests.
        if (model.DisplayCaret() != lastCaret_) blinkClock_ = 0.0f;
        lastCaret_ = model.DisplayCaret();
        // With a rate of 0.5 the caret is lit from 0 to 0.5, dark from there to 1, and so on; a
        // rate of zero or less keeps it lit.
        bool lit = caretBlinkRate <= 0.0f || static_cast<int>(blinkClock_ / caretBlinkRate) % 2 == 0;
        shown->caret.visible = editor_.Focused() && lit;
        shown->caret.index = model.DisplayCaret();
        bool selecting = editor_.Focused() && !model.Composing();
        shown->caret.selectionStart = selecting ? model.SelectionStart() : 0;
        shown->caret.selectionEnd = selecting ? model.SelectionEnd() : 0;
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(empty);
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
}

}  // namespace eng
