// Checks the shipped localization table: its shape, its keys and the placeholders the code fills in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Resources.h"

namespace {

struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lineNumbers;
};

// Returns one cell more than there are tabs, so empty cells survive: "a\t\tb" gives "a", "" and
// "b". Even an empty line gives one empty cell, which is why row.front() can be read on each
// parsed row.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        cells.push_back(line.substr(start, tab - start));
    }
    cells.push_back(line.substr(start));
    return cells;
}

Table ParseTable(const std::string& text) {
    Table table;
    size_t start = 0;
    // A final line feed leaves start equal to the size of the text and ends the loop, so it adds
    // no empty row. An empty line in the middle does become a row, with a single empty cell.
    for (int lineNumber = 1; start < text.size(); ++lineNumber) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        auto cells = SplitTabs(text.substr(start, end - start));
        if (lineNumber == 1) {
            table.header = std::move(cells);
        } else {
            table.rows.push_back(std::move(cells));
            table.lineNumbers.push_back(lineNumber);
        }
        start = end + 1;
    }
    return table;
}

// Decodes one UTF-8 sequence at pos; nullopt when it is malformed, overlong or a surrogate.
std::optional<uint32_t> DecodeUtf8(const std::string& text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The high bits of the first byte tell the length of the sequence. A continuation byte
    // (10xxxxxx) cannot start one and gets 0, which is refused below.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || pos + length > text.size()) return std::nullopt;
    // Keeps only the payload bits of the first byte: the mask is 0x1F for two bytes, 0x0F for
    // three and 0x07 for four.
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next >> 6) != 0x2) return std::nullopt;
        // Each further byte adds six bits. For E3 81 82 the code goes 0x3, 0xC1, 0x3042.
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length: the smallest code that needs that many bytes. C0 80 decodes to 0, which
    // is below 0x80, and is refused as overlong.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return code;
}

// One malformed sequence discards all codes read so far, so an empty result means either an empty
// text or invalid UTF-8.
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> codes;
    for (size_t pos = 0; pos < text.size();) {
        auto code = DecodeUtf8(text, pos);
        if (!code) return {};
        codes.push_back(*code);
    }
    return codes;
}

// Spans the hiragana block and the katakana block that follows it directly.
bool IsKana(uint32_t code) {
    return code >= 0x3040 && code <= 0x30FF;
}
// Whole syllables first, then the single letters (jamo) that combine into syllables.
bool IsHangul(uint32_t code) {
    return (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0x1100 && code <= 0x11FF);
}

// The placeholders of a text in order ("{0}", "{1}"...), or nullopt when a brace is not part of one.
std::optional<std::multiset<std::string>> Placeholders(const std::string& text) {
    std::multiset<std::string> found;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        // Closing braces of accepted placeholders are skipped by the jump at the end of the loop,
        // so one met here has no opening brace.
        if (text[pos] == '}') return std::nullopt;
        if (text[pos] != '{') continue;
        const size_t close = text.find('}', pos);
        if (close == std::string::npos || close == pos + 1) return std::nullopt;
        const std::string inside = text.substr(pos + 1, close - pos - 1);
        // Also refuses nested braces: in "{a{0}}" the first closing brace gives "a{0" as the
        // inside, which is not all digits.
        if (!std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        // The multiset keeps repeats but not positions: "{0} {0}" differs from "{0}", while a
        // translation may place its placeholders in another order.
        found.insert(text.substr(pos, close - pos + 1));
        pos = close;
    }
    return found;
}

// Keys that the code uses as a format, with the placeholders it fills; every other key must have none.
const std::map<std::string, std::multiset<std::string>> kFormattedKeys = {
    {"t14", {"{0}"}},
    {"t74", {"{0}"}},
    {"t93", {"{0}"}},
    {"t94", {"{0}"}},
    {"t98", {"{0}"}},
    {"t101", {"{0}"}},
    {"t130", {"{0}"}},
    {"SaveRestored", {"{0}"}},
    {"DailyDays", {"{0}"}},
    {"StatsTimes", {"{0}"}},
    {"ResumeQuestion", {"{0}"}},
};

// Loads and parses the table anew for each test. A failed ASSERT in SetUp makes the framework skip
// the test body, so the tests need not check that the text is there.
class LocalizationTable : public testing::Test {
  protected:
    void SetUp() override {
        const auto loaded = eng::Resources::LoadText("Localization");
        ASSERT_TRUE(loaded.has_value()) << "the Localization resource is not installed beside the tests";
        text_ = *loaded;
        table_ = ParseTable(text_);
    }

    std::string text_;
    Table table_;
};

}  // namespace

TEST_F(LocalizationTable, IsCleanUtf8WithUnixLineEnds) {
    EXPECT_FALSE(text_.starts_with("\xEF\xBB\xBF")) << "byte-order mark";
    // ParseTable cuts at line feeds only, so a carriage return would stay inside the last cell of
    // its line.
    EXPECT_EQ(text_.find('\r'), std::string::npos) << "carriage return";
    EXPECT_TRUE(text_.ends_with("\n")) << "the last line needs its line feed";
    EXPECT_EQ(text_.find("\n\n"), std::string::npos) << "empty line";
    EXPECT_FALSE(CodePoints(text_).empty()) << "not valid UTF-8";
}

TEST_F(LocalizationTable, HeaderNamesJapaneseThenKorean) {
    EXPECT_EQ(table_.header, (std::vector<std::string>{"key", "Japanese", "Korean"}));
}

TEST_F(LocalizationTable, HasEveryKeyOnceInOrder) {
    std::vector<std::string> keys;
    for (const auto& row : table_.rows) keys.push_back(row.front());
    // The numbered keys first, in order; then the keys of texts added since, each once.
    std::vector<std::string> expected;
    for (int i = 1; i <= 126; ++i) expected.push_back("t" + std::to_string(i));
    // Must stop the test on failure, because the range below reads expected.size() keys from the
    // start of the list.
    ASSERT_GE(keys.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + expected.size()), expected);
    // Starts out with the numbered keys, so a later key that repeats "t5" is caught as well as two
    // equal later keys.
    std::set<std::string> later(expected.begin(), expected.end());
    for (size_t i = expected.size(); i < keys.size(); ++i)
        EXPECT_TRUE(later.insert(keys[i]).second) << keys[i] << " twice";
}

TEST_F(LocalizationTable, EveryCellIsFilledAndWellFormed) {
    for (size_t r = 0; r < table_.rows.size(); ++r) {
        const auto& row = table_.rows[r];
        SCOPED_TRACE("line " + std::to_string(table_.lineNumbers[r]) + " (" + row.front() + ")");
        // Stops the test on a wrong count, since the loop below uses the same column number for
        // the row and the header.
        ASSERT_EQ(row.size(), table_.header.size()) << "stray or missing tab";
        for (size_t c = 1; c < row.size(); ++c) {
            const std::string& cell = row[c];
            EXPECT_FALSE(cell.empty()) << table_.header[c];
            EXPECT_NE(cell.front(), ' ') << table_.header[c] << ": leading space";
            EXPECT_NE(cell.back(), ' ') << table_.header[c] << ": trailing space";
            // Steps over both characters of an escape, so the second backslash of an escaped
            // backslash is not taken for the start of a new one. A lone backslash at the end of
            // the cell yields '\0' and fails.
            for (size_t pos = cell.find('\\'); pos != std::string::npos; pos = cell.find('\\', pos + 2)) {
                const char next = pos + 1 < cell.size() ? cell[pos + 1] : '\0';
                EXPECT_TRUE(next == 'n' || next == 't' || next == '\\')
                    << table_.header[c] << ": unknown escape";
            }
        }
    }
}

TEST_F(LocalizationTable, PlaceholdersMatchAcrossLanguagesAndCallers) {
    for (const auto& row : table_.rows) {
        ASSERT_EQ(row.size(), 3u);
        const std::string& key = row[0];
        const auto japanese = Placeholders(row[1]);
        const auto korean = Placeholders(row[2]);
        // These two checks must be fatal, because the values are dereferenced below.
        ASSERT_TRUE(japanese.has_value()) << key << ": a brace outside a placeholder in Japanese";
        ASSERT_TRUE(korean.has_value()) << key << ": a brace outside a placeholder in Korean";
        EXPECT_EQ(*japanese, *korean) << key;
        const auto formatted = kFormattedKeys.find(key);
        // A key missing from kFormattedKeys expects an empty set, so a placeholder in its text
        // fails the test until the key is listed there.
        const std::multiset<std::string> expected =
            formatted == kFormattedKeys.end() ? std::multiset<std::string>{} : formatted->second;
        EXPECT_EQ(*japanese, expected) << key;
    }
}

// Looks only for the script that gives away swapped columns. Chinese characters pass in both, as
// neither range includes them.
TEST_F(LocalizationTable, EachColumnIsInItsOwnLanguage) {
    for (const auto& row : table_.rows) {
        ASSERT_EQ(row.size(), 3u);
        const auto japanese = CodePoints(row[1]);
        const auto korean = CodePoints(row[2]);
        EXPECT_FALSE(std::any_of(japanese.begin(), japanese.end(), IsHangul))
            << row[0] << ": Hangul in Japanese";
        EXPECT_FALSE(std::any_of(korean.begin(), korean.end(), IsKana)) << row[0] << ": kana in Korean";
    }
}
