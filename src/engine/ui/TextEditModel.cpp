/*
 * Keeps the edited text as code points and applies each edit to it. Incoming UTF-8 is decoded,
 * filtered by content type and cut to the limit before it reaches text_, and is encoded again on
 * the way out. caret_ and anchor_ are indexes from 0 to Length() with the selection between them,
 * so code that shortens or extends text_ has to keep both in range. Inserting and deleting also
 * end a running composition.
 */
#include "engine/ui/TextEditModel.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace eng {

bool TextEditModel::Accepts(char32_t c, int position) const {
    // Tested before the control characters, because a line break is itself below 0x20 and would be
    // refused there.
    if (c == U'\n') return multiLine && contentType != InputContentType::IntegerNumber;
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
    if (contentType == InputContentType::IntegerNumber) {
        if (c >= U'0' && c <= U'9') return true;
        return c == U'-' && position == 0;
    }
    return true;
}

std::u32string TextEditModel::Filter(std::u32string_view input, int position) const {
    std::u32string out;
    for (size_t i = 0; i < input.size(); ++i) {
        char32_t c = input[i];
        if (c == U'\r') {
            // In a CR LF pair the CR is skipped and the LF kept, so the pair gives one line break;
            // a lone CR becomes a line break itself.
            if (i + 1 < input.size() && input[i + 1] == U'\n') continue;
            c = U'\n';
        }
        // The position counts only characters already accepted. For an integer, " -5" at 0 loses
        // the space and keeps the minus, while the second minus of "--5" lands at 1 and is
        // refused.
        if (Accepts(c, position + static_cast<int>(out.size()))) out.push_back(c);
    }
    return out;
}

void TextEditModel::Clamp() {
    caret_ = std::clamp(caret_, 0, Length());
    anchor_ = std::clamp(anchor_, 0, Length());
}

void TextEditModel::SetText(std::string_view utf8) {
    text_ = Filter(Utf8::Decode(utf8), 0);
    if (contentType == InputContentType::IntegerNumber) {
        // A minus sign only counts in front.
        text_.erase(std::remove(text_.begin() + (text_.empty() ? 0 : 1), text_.end(), U'-'), text_.end());
    }
    // Cut after filtering, so refused characters do not use up the limit.
    if (characterLimit > 0 && Length() > characterLimit) text_.resize(characterLimit);
    composition_.clear();
    caret_ = anchor_ = Length();
}

std::string TextEditModel::Text() const {
    return Utf8::Encode(text_);
}

std::string TextEditModel::SelectedText() const {
    return Utf8::Encode(
        std::u32string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart()));
}

void TextEditModel::SetCaret(int position, bool extendSelection) {
    // MoveLeft and MoveRight rely on this clamp: at either end they ask for -1 or Length() + 1 and
    // the caret stays put.
    caret_ = std::clamp(position, 0, Length());
    if (!extendSelection) anchor_ = caret_;
}

void TextEditModel::Select(int anchor, int caret) {
    anchor_ = anchor;
    caret_ = caret;
    Clamp();
}

void TextEditModel::SelectAll() {
    Select(0, Length());
}

// Returns false when nothing is selected, which tells Backspace and DeleteForward to remove a
// single character instead.
bool TextEditModel::DeleteSelection() {
    if (!HasSelection()) return false;
    int start = SelectionStart();
    text_.erase(start, SelectionEnd() - start);
    caret_ = anchor_ = start;
    return true;
}

bool TextEditModel::Insert(std::string_view utf8) {
    composition_.clear();
    std::u32string input = Utf8::Decode(utf8);
    // Filter against the text as it will be once the selection is gone, without touching it yet:
    // an insert that adds nothing must not eat the selection either.
    int start = SelectionStart();
    std::u32string accepted = Filter(input, start);
    if (contentType == InputContentType::IntegerNumber && !accepted.empty() && accepted[0] == U'-') {
        // The filter lets a minus sign through only at the front; keep it single.
        if (SelectionEnd() < Length() && text_[SelectionEnd()] == U'-') accepted.erase(0, 1);
    }
    if (characterLimit > 0) {
        // The selection's characters count as free. With limit 5, text "abcd" and two characters
        // selected, 5 - (4 - 2) leaves 3, so "wxyz" goes in as "wxy". The result is negative if
        // the limit was lowered below the present length, hence the floor of 0 before resize.
        int remaining = characterLimit - (Length() - (SelectionEnd() - start));
        if (remaining < static_cast<int>(accepted.size())) accepted.resize(std::max(remaining, 0));
    }
    if (accepted.empty()) return false;
    DeleteSelection();
    // DeleteSelection has moved the caret to the start of the selection, which is where the new
    // text belongs.
    text_.insert(caret_, accepted);
    caret_ += static_cast<int>(accepted.size());
    anchor_ = caret_;
    return true;
}

bool TextEditModel::Backspace() {
    composition_.clear();
    if (DeleteSelection()) return true;
    if (caret_ == 0) return false;
    text_.erase(caret_ - 1, 1);
    // Both indexes move together, or a selection would appear.
    anchor_ = --caret_;
    return true;
}

bool TextEditModel::DeleteForward() {
    composition_.clear();
    if (DeleteSelection()) return true;
    if (caret_ >= Length()) return false;
    text_.erase(caret_, 1);
    return true;
}

void TextEditModel::MoveLeft(bool extendSelection) {
    // A selection collapses to its near edge without a further step: with 2 to 5 selected, Left
    // goes to 2 and MoveRight to 5.
    if (HasSelection() && !extendSelection)
        SetCaret(SelectionStart());
    else
        SetCaret(caret_ - 1, extendSelection);
}

void TextEditModel::MoveRight(bool extendSelection) {
    if (HasSelection() && !extendSelection)
        SetCaret(SelectionEnd());
    else
        SetCaret(caret_ + 1, extendSelection);
}

void TextEditModel::MoveHome(bool extendSelection) {
    SetCaret(0, extendSelection);
}
void TextEditModel::MoveEnd(bool extendSelection) {
    SetCaret(Length(), extendSelection);
}

void TextEditModel::SetComposition(std::string_view utf8) {
    std::u32string composing = Utf8::Decode(utf8);
    composing.erase(std::remove_if(composing.begin(), composing.end(), [](char32_t c) { return c < 0x20; }),
                    composing.end());
    // Starting to compose over a selection replaces it, as typing would.
    if (composition_.empty() && !composing.empty()) DeleteSelection();
    composition_ = std::move(composing);
}

std::string TextEditModel::Composition() const {
    return Utf8::Encode(composition_);
}

// Builds on a copy, so text_ stays as committed. Text "abc" with the caret at 1 and composition
// "xy" shows "axybc", and DisplayCaret gives 3. Masking keeps one star per code point, so caret_
// fits the masked text as well.
std::string TextEditModel::DisplayText() const {
    std::u32string shown = text_;
    if (contentType == InputContentType::Password) shown.assign(text_.size(), U'*');
    shown.insert(caret_, composition_);
    return Utf8::Encode(shown);
}

}  // namespace eng
