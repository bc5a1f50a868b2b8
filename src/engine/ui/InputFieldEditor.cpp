/*
 * Passes keys, typed text and compositions to the text model while the field is focused, and turns
 * the results into events. Edits report through Changed, which calls the listeners only when the
 * committed text is said to differ. The input handlers ignore calls made without focus, while
 * SetText works either way.
 */
#include "engine/ui/InputFieldEditor.h"

namespace eng {

void InputFieldEditor::Focus() {
    if (focused_) return;
    focused_ = true;
    model.MoveEnd(false);
}

void InputFieldEditor::Unfocus() {
    if (!focused_) return;
    // Cleared before the event goes out, so a listener of onEndEdit that calls Unfocus again
    // returns early and the event fires once.
    focused_ = false;
    model.SetComposition("");
    model.SetCaret(model.Caret());
    eng::Invoke(onEndEdit, model.Text());
}

void InputFieldEditor::Changed(bool changed) {
    if (changed) eng::Invoke(onValueChanged, model.Text());
}

void InputFieldEditor::HandleKey(EditKey key, bool shift) {
    if (!focused_) return;
    // Keys belong to the input method while it composes.
    if (model.Composing()) return;
    switch (key) {
        case EditKey::Left:
            model.MoveLeft(shift);
            break;
        case EditKey::Right:
            model.MoveRight(shift);
            break;
        case EditKey::Home:
            model.MoveHome(shift);
            break;
        case EditKey::End:
            model.MoveEnd(shift);
            break;
        case EditKey::Backspace:
            Changed(model.Backspace());
            break;
        case EditKey::Delete:
            Changed(model.DeleteForward());
            break;
        case EditKey::SelectAll:
            model.SelectAll();
            break;
        case EditKey::Copy:
            if (model.HasSelection() && writeClipboard && model.contentType != InputContentType::Password)
                writeClipboard(model.SelectedText());
            break;
        case EditKey::Cut:
            // A password stays as it is: nothing reaches the clipboard and nothing is removed.
            if (!model.HasSelection() || model.contentType == InputContentType::Password) break;
            if (writeClipboard) writeClipboard(model.SelectedText());
            Changed(model.Backspace());
            break;
        case EditKey::Paste:
            if (readClipboard) Changed(model.Insert(readClipboard()));
            break;
        case EditKey::Enter:
            if (model.multiLine)
                Changed(model.Insert("\n"));
            else
                Unfocus();
            break;
        case EditKey::Escape:
            Unfocus();
            break;
    }
}

void InputFieldEditor::HandleTextInput(std::string_view utf8) {
    if (!focused_) return;
    Changed(model.Insert(utf8));
}

void InputFieldEditor::HandleComposition(std::string_view utf8) {
    if (!focused_) return;
    // Composing alone leaves the committed length as it was, so a difference means a selection was
    // replaced: 5 characters with 2 of them selected go down to 3.
    int lengthBefore = model.Length();
    model.SetComposition(utf8);  // may replace a selection
    Changed(model.Length() != lengthBefore);
}

void InputFieldEditor::SetText(std::string_view utf8) {
    // Compared with the stored result, not the argument, so a text the limit trims back to what
    // was there fires nothing.
    std::string before = model.Text();
    model.SetText(utf8);
    Changed(model.Text() != before);
}

}  // namespace eng
