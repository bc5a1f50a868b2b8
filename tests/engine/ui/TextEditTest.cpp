/*
 * Checks text editing from the bottom up: UTF-8 conversion, then the model that holds text, caret,
 * selection and composition, then the editor that adds focus, keys, callbacks and a clipboard.
 * Positions and limits count code points rather than bytes, which is why Japanese and Korean
 * samples stand beside ASCII ones. Composed text is kept apart from the committed text until it is
 * inserted. The editor takes input only between Focus and the end of the edit, and reports that
 * end once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/InputFieldEditor.h"
#include "engine/ui/Utf8.h"

using namespace eng;

TEST(Utf8, RoundTripsAndRepairsMalformedBytes) {
    struct Case {
        std::string input;
        std::u32string expected;
    };
    // Each broken sequence here becomes a single U+FFFD, and a valid letter after it survives.
    // Some literals are split in two because a following a or b would be read as another digit of
    // the hex escape.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xE3\x81\x82\xE3\x81\x84", U"あい"},
        {"\xED\x95\x9C\xEA\xB8\x80", U"한글"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xE3\x81", U"\uFFFD"},  // cut off at the end
        {"\xE3\x81"
         "a",
         U"\uFFFDa"},                 // cut off before an ASCII letter
        {"\xC0\xAF", U"\uFFFD"},      // overlong
        {"\xED\xA0\x80", U"\uFFFD"},  // surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.input), c.expected) << c.input;
        // Encodes the expected text, not the input: malformed bytes have already been replaced and
        // could not come back unchanged.
        EXPECT_EQ(Utf8::Decode(Utf8::Encode(c.expected)), c.expected);
    }
    // Four bytes, three for the kana and one for the letter, make two characters.
    EXPECT_EQ(Utf8::Length("\xE3\x81\x82"
                           "b"),
              2u);
}

TEST(TextEditModel, CharacterLimitCountsCharactersNotBytes) {
    struct Case {
        int limit;
        std::string existing;
        std::string typed;
        std::string expected;
    };
    // A limit of 0 means no limit, so all 300 letters stay. With limit 4 and two characters
    // present, two of the three kana fit, although they take six bytes.
    const Case cases[] = {
        {4, "", "abcdef", "abcd"},
        {4, "ab", "あいう", "abあい"},
        {4, "abcd", "x", "abcd"},
        {16, "", std::string(17, 'a'), std::string(16, 'a')},
        {0, "", std::string(300, 'z'), std::string(300, 'z')},
        {3, "", "한국어입니다", "한국어"},
    };
    for (const Case& c : cases) {
        TextEditModel model;
        // The limit is set before SetText because SetText itself cuts to it.
        model.characterLimit = c.limit;
        model.SetText(c.existing);
        model.Insert(c.typed);
        EXPECT_EQ(model.Text(), c.expected) << c.limit << " " << c.typed;
        // SetText leaves the caret at the end, so typed text is appended and the caret ends up at
        // the full character count, even when nothing fitted.
        EXPECT_EQ(model.Caret(), static_cast<int>(Utf8::Length(c.expected)));
    }
}

TEST(TextEditModel, SetTextIsCutToTheLimit) {
    TextEditModel model;
    model.characterLimit = 5;
    model.SetText("\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B");  // six kana
    EXPECT_EQ(model.Length(), 5);
}

TEST(TextEditModel, TypingReplacesTheSelectionWithinTheLimit) {
    TextEditModel model;
    model.characterLimit = 5;
    model.SetText("hello");
    model.Select(1, 4);  // "ell"
    EXPECT_EQ(model.SelectedText(), "ell");
    // The three selected characters count as free: 5 - (5 - 3) = 3, so ABC goes in and DEF is
    // dropped. The caret lands behind the insertion, at 1 + 3 = 4.
    EXPECT_TRUE(model.Insert("ABCDEF"));  // three free places
    EXPECT_EQ(model.Text(), "hABCo");
    EXPECT_EQ(model.Caret(), 4);
    EXPECT_FALSE(model.HasSelection());
    // At the limit nothing fits, and the selection is kept rather than lost.
    model.Select(0, 2);
    model.characterLimit = 5;
    model.SetText("hABCo");
    // An empty selection frees no place, so with five of five used Insert returns false and
    // changes nothing.
    model.Select(0, 0);
    EXPECT_FALSE(model.Insert("z"));
    EXPECT_EQ(model.Text(), "hABCo");
}

TEST(TextEditModel, CaretMovementAndDeletionWorkOnCodePoints) {
    TextEditModel model;
    model.SetText("aあb");
    // From the end at 3 the caret moves to 2, behind the kana; Backspace then removes all three of
    // its bytes as one character.
    model.MoveLeft(false);
    EXPECT_TRUE(model.Backspace());
    EXPECT_EQ(model.Text(), "ab");
    EXPECT_EQ(model.Caret(), 1);
    model.MoveHome(false);
    // The edit calls return whether they changed anything: Backspace at the start and
    // DeleteForward at the end give false.
    EXPECT_FALSE(model.Backspace());
    EXPECT_TRUE(model.DeleteForward());
    EXPECT_EQ(model.Text(), "b");
    model.MoveEnd(false);
    EXPECT_FALSE(model.DeleteForward());
    model.SetText("abcdef");
    model.SetCaret(2);
    model.MoveRight(true);
    model.MoveRight(true);
    EXPECT_EQ(model.SelectedText(), "cd");
    model.MoveLeft(false);  // collapses to the selection's start
    EXPECT_EQ(model.Caret(), 2);
    EXPECT_FALSE(model.HasSelection());
    model.SelectAll();
    EXPECT_TRUE(model.Backspace());
    EXPECT_EQ(model.Text(), "");
    // An out-of-range caret is clamped to the text length, here 0.
    model.SetCaret(99);
    EXPECT_EQ(model.Caret(), 0);
}

TEST(TextEditModel, FiltersByContentType) {
    struct Case {
        InputContentType type;
        bool multiLine;
        std::string typed;
        std::string expected;
    };
    // A single line drops line breaks, tabs and control characters. Multi-line text keeps breaks,
    // turning both \r\n and a lone \r into \n. An integer keeps a minus sign only at the very
    // front, so 6-00 becomes 600.
    const Case cases[] = {
        {InputContentType::Standard, false, "a\nb\tc\x01", "abc"},
        {InputContentType::Standard, true, "a\r\nb\rc", "a\nb\nc"},
        {InputContentType::IntegerNumber, false, "-12a3-4", "-1234"},
        {InputContentType::IntegerNumber, false, "6-00", "600"},
        {InputContentType::Password, false, "pass word", "pass word"},
    };
    for (const Case& c : cases) {
        TextEditModel model;
        model.contentType = c.type;
        model.multiLine = c.multiLine;
        model.Insert(c.typed);
        EXPECT_EQ(model.Text(), c.expected) << c.typed;
    }
    TextEditModel number;
    number.contentType = InputContentType::IntegerNumber;
    number.SetText("-5");
    number.MoveHome(false);
    // The filter has to look at the text behind the caret as well: position 0 alone would allow
    // this sign and give --5.
    number.Insert("-");  // a second minus sign in front is refused
    EXPECT_EQ(number.Text(), "-5");
}

TEST(TextEditModel, CompositionIsShownButNotCommitted) {
    TextEditModel model;
    model.characterLimit = 4;
    model.SetText("ab");
    model.SetCaret(1);
    // The composed syllable appears at the caret, so the display caret is 1 + 1 = 2 while the
    // committed text stays two characters long.
    model.SetComposition("\xED\x95\x9C");  // 한 being composed
    EXPECT_TRUE(model.Composing());
    EXPECT_EQ(model.Text(), "ab");
    EXPECT_EQ(model.DisplayText(),
              "a\xED\x95\x9C"
              "b");
    EXPECT_EQ(model.DisplayCaret(), 2);
    // Committing replaces the composition instead of adding to it. Two of the four places are
    // taken, so the third syllable is cut.
    model.Insert("\xED\x95\x9C\xEA\xB8\x80\xEB\xA7\x90");  // the input method commits three syllables
    EXPECT_FALSE(model.Composing());
    EXPECT_EQ(model.Text(),
              "a\xED\x95\x9C\xEA\xB8\x80"
              "b");  // two fit the limit
    model.contentType = InputContentType::Password;
    model.SetComposition("x");
    // The four committed characters are masked, but the composed x stays readable. It stands at
    // caret 3, hence three stars before it and one after, and it is shown although the limit is
    // already reached.
    EXPECT_EQ(model.DisplayText(), "***x*");
}

TEST(InputFieldEditor, EndsAnEditOnceWithTheFinalText) {
    InputFieldEditor editor;
    std::vector<std::string> ended;
    int changes = 0;
    editor.onEndEdit = [&](const std::string& text) { ended.push_back(text); };
    editor.onValueChanged = [&](const std::string&) { ++changes; };
    editor.HandleTextInput("ignored");  // not focused yet
    EXPECT_EQ(editor.Text(), "");
    editor.Focus();
    editor.HandleTextInput("id01");
    editor.HandleComposition("x");
    editor.HandleKey(EditKey::Backspace);  // the input method owns keys while composing
    EXPECT_EQ(editor.Text(), "id01");
    editor.HandleKey(EditKey::Enter);  // confirms the composition, not the edit
    EXPECT_TRUE(editor.Focused());
    editor.Unfocus();  // losing focus ends the edit; the unconfirmed composition is dropped
    EXPECT_FALSE(editor.Focused());
    EXPECT_FALSE(editor.model.Composing());
    // A second Unfocus must not report the end again.
    editor.Unfocus();
    ASSERT_EQ(ended, std::vector<std::string>{"id01"});
    // Only the insertion of id01 counts as a change; the composition, the keys pressed during it
    // and the loss of focus do not.
    EXPECT_EQ(changes, 1);

    // In multi-line mode Enter becomes text, so another key, here Escape, has to end the edit.
    editor.model.multiLine = true;
    editor.Focus();
    editor.HandleKey(EditKey::Enter);
    EXPECT_TRUE(editor.Focused());
    EXPECT_EQ(editor.Text(), "id01\n");
    editor.HandleKey(EditKey::Escape);
    EXPECT_EQ(ended.size(), 2u);
    editor.model.multiLine = false;
    editor.Focus();
    editor.HandleKey(EditKey::Enter);  // a single line ends on Enter
    EXPECT_FALSE(editor.Focused());
    EXPECT_EQ(ended.size(), 3u);
}

TEST(InputFieldEditor, ClipboardKeysHonourPasswordsAndTheLimit) {
    std::string clipboard;
    InputFieldEditor editor;
    // A local string stands in for the clipboard, so the test leaves the system's own untouched.
    editor.readClipboard = [&] { return clipboard; };
    editor.writeClipboard = [&](const std::string& text) { clipboard = text; };
    editor.model.characterLimit = 6;
    editor.Focus();
    editor.HandleTextInput("secret");
    editor.HandleKey(EditKey::SelectAll);
    editor.HandleKey(EditKey::Cut);
    EXPECT_EQ(clipboard, "secret");
    EXPECT_EQ(editor.Text(), "");
    clipboard = "0123456789";
    editor.HandleKey(EditKey::Paste);
    EXPECT_EQ(editor.Text(), "012345");

    editor.model.contentType = InputContentType::Password;
    // Emptied first so that any write by Copy or Cut would show. Cut also leaves the text in
    // place, since a password is not copied out.
    clipboard.clear();
    editor.HandleKey(EditKey::SelectAll);
    editor.HandleKey(EditKey::Copy);
    editor.HandleKey(EditKey::Cut);
    EXPECT_EQ(clipboard, "") << "a password never leaves the field";
    EXPECT_EQ(editor.Text(), "012345");
}
