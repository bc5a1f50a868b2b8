#pragma once

#include <string>
#include <string_view>

namespace eng {

// What an input field accepts and how it shows it.
enum class InputContentType { Standard, Password, IntegerNumber };

// The editing state of one input field: the committed text as code points, the caret and the
// selection, and the IME composition that is shown at the caret but not part of the text until the
// input method commits it. The character limit counts code points; 0 means no limit.
class TextEditModel {
  public:
    int characterLimit = 0;
    bool multiLine = false;
    InputContentType contentType = InputContentType::Standard;

    // Replaces the text (cut to the limit and filtered) and puts the caret at its end.
    void SetText(std::string_view utf8);
    std::string Text() const;
    int Length() const { return static_cast<int>(text_.size()); }

    // Caret and selection in code points; the selection runs between the anchor and the caret.
    int Caret() const { return caret_; }
    int SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string SelectedText() const;
    void SetCaret(int position, bool extendSelection = false);
    void Select(int anchor, int caret);
    void SelectAll();

    // Typed or pasted text replaces the selection; whatever does not fit the limit is dropped.
    // Returns whether the text changed.
    bool Insert(std::string_view utf8);
    bool Backspace();
    bool DeleteForward();
    void MoveLeft(bool extendSelection);
    void MoveRight(bool extendSelection);
    void MoveHome(bool extendSelection);
    void MoveEnd(bool extendSelection);

    // The input method's uncommitted text; empty ends the composition without committing.
    void SetComposition(std::string_view utf8);
    bool Composing() const { return !composition_.empty(); }
    std::string Composition() const;

    // The text as drawn: the composition at the caret, passwords masked.
    std::string DisplayText() const;
    // The caret's place in DisplayText, in code points (after the composition while composing).
    int DisplayCaret() const { return caret_ + static_cast<int>(composition_.size()); }

  private:
    bool Accepts(char32_t c, int position) const;
    std::u32string Filter(std::u32string_view input, int position) const;
    bool DeleteSelection();
    void Clamp();

    std::u32string text_;
    std::u32string composition_;
    int caret_ = 0;
    int anchor_ = 0;
};

}  // namespace eng
