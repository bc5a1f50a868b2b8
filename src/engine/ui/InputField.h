#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/InputFieldEditor.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Graphic;
class Text;

// A text box: a tap focuses it and opens the platform's text input (with the input method); typed and
// composed text go through the event system to its editor. The text element shows the text with the
// composition, the placeholder shows while it is empty, and onEndEdit fires once when editing ends
// (Enter on a single line, the back key, or a tap elsewhere).
class InputField : public Clonable<InputField, Selectable> {
  public:
    InputField();
    InputField(const InputField& other);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    std::string text() const { return editor_.Text(); }
    // From code; the limit applies and listeners of onValueChanged hear of it.
    void SetText(const std::string& text) { editor_.SetText(text); }
    int characterLimit() const { return editor_.model.characterLimit; }
    void SetCharacterLimit(int limit);
    InputContentType contentType() const { return editor_.model.contentType; }
    void SetContentType(InputContentType type) { editor_.model.contentType = type; }
    void SetMultiLine(bool multiLine) { editor_.model.multiLine = multiLine; }

    bool isFocused() const { return editor_.Focused(); }
    void ActivateInputField();
    void DeactivateInputField();
    InputFieldEditor& editor() { return editor_; }
    // Real seconds the caret stays lit, then dark.
    float caretBlinkRate = 0.53f;

    // The platform layer: switch the text input (and the on-screen keyboard) on or off, and the clipboard.
    static void SetTextInputHook(std::function<void(bool active)> hook);
    static void SetClipboardHooks(std::function<std::string()> read,
                                  std::function<void(const std::string&)> write);

    void OnPointerClick(const PointerEvent&) override;
    void OnFocusLost() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

  private:
    void Bind();
    void Refresh();

    InputFieldEditor editor_;
    float blinkClock_ = 0.0f;
    int lastCaret_ = -1;
};

}  // namespace eng
