#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/ui/TextEditModel.h"

namespace eng {

// Editing keys an input field understands, independent of the keyboard layer that produced them.
enum class EditKey { Left, Right, Home, End, Backspace, Delete, Enter, Escape, SelectAll, Copy, Cut, Paste };

// An input field's behaviour without any drawing: focus, keys, typed and composed text, the clipboard,
// and its events. onValueChanged fires for every change of the committed text; onEndEdit fires once
// when an edit ends (Enter on a single line, Escape, or losing focus) with the final text.
class InputFieldEditor {
  public:
    TextEditModel model;
    Action1<const std::string&> onValueChanged;
    Action1<const std::string&> onEndEdit;
    std::function<std::string()> readClipboard;
    std::function<void(const std::string&)> writeClipboard;

    bool Focused() const { return focused_; }
    // Starts an edit with the caret at the end of the text.
    void Focus();
    // Ends the edit; an unfinished composition is dropped.
    void Unfocus();

    void HandleKey(EditKey key, bool shift = false);
    void HandleTextInput(std::string_view utf8);
    void HandleComposition(std::string_view utf8);

    // Sets the text from code (the limit applies); fires onValueChanged when it differs.
    void SetText(std::string_view utf8);
    std::string Text() const { return model.Text(); }

  private:
    void Changed(bool changed);

    bool focused_ = false;
};

}  // namespace eng
