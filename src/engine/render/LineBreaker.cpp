#include "engine/render/LineBreaker.h"

#include <algorithm>

namespace eng {

namespace {

// One code point and where its bytes start in the paragraph.
struct Glyph {
    char32_t code;
    size_t offset;
};

// Code points of UTF-8 text with their byte offsets; a malformed byte counts as one U+FFFD.
std::vector<Glyph> Decode(std::string_view text) {
    std::vector<Glyph> glyphs;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        glyphs.push_back({valid ? code : U'\uFFFD', i});
        i += valid ? length : 1;
    }
    return glyphs;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Scripts written without spaces, where a line may break between characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms and half-width katakana
           (c >= 0x31F0 && c <= 0x31FF);    // small katakana for Ainu
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.size() >= 3 && text.substr(text.size() - 3) == "\u3000")
        return TrimEnd(text.substr(0, text.size() - 3));
    return text;
}

// Lines of one paragraph (no line breaks inside).
void BreakParagraph(std::string_view paragraph, int maxWidth, const LineBreaker::Measure& measure,
                    std::vector<std::string>& lines) {
    const std::vector<Glyph> glyphs = Decode(paragraph);
    auto offsetOf = [&](size_t index) {
        return index < glyphs.size() ? glyphs[index].offset : paragraph.size();
    };
    auto fits = [&](size_t from, size_t to) {
        return measure(TrimEnd(paragraph.substr(offsetOf(from), offsetOf(to) - offsetOf(from)))) <= maxWidth;
    };
    size_t lineStart = 0;
    size_t index = 0;
    while (index < glyphs.size()) {
        // The end of the next unbreakable piece.
        size_t pieceEnd = index + 1;
        while (pieceEnd < glyphs.size() &&
               !LineBreaker::MayBreakBetween(glyphs[pieceEnd - 1].code, glyphs[pieceEnd].code))
            ++pieceEnd;
        if (fits(lineStart, pieceEnd)) {
            index = pieceEnd;
            continue;
        }
        if (index > lineStart) {
            // The piece goes to a new line.
            lines.emplace_back(
                TrimEnd(paragraph.substr(offsetOf(lineStart), offsetOf(index) - offsetOf(lineStart))));
            lineStart = index;
            continue;
        }
        // A piece wider than a whole line: cut it after as many characters as fit, at least one. The cut
        // moves back before a character that may not start a line, or, when nothing is left before it,
        // forward past it (that character then hangs over the edge).
        size_t fitting = lineStart + 1;
        while (fitting + 1 < pieceEnd && fits(lineStart, fitting + 1)) ++fitting;
        size_t cut = fitting;
        while (cut > lineStart + 1 && LineBreaker::CannotStartLine(glyphs[cut].code)) --cut;
        if (LineBreaker::CannotStartLine(glyphs[cut].code)) {
            cut = fitting;
            while (cut < pieceEnd && LineBreaker::CannotStartLine(glyphs[cut].code)) ++cut;
        }
        if (cut >= glyphs.size()) break;
        lines.emplace_back(
            TrimEnd(paragraph.substr(offsetOf(lineStart), offsetOf(cut) - offsetOf(lineStart))));
        lineStart = index = cut;
    }
    lines.emplace_back(TrimEnd(paragraph.substr(offsetOf(lineStart))));
}

}  // namespace

bool LineBreaker::CannotStartLine(char32_t c) {
    static constexpr std::u32string_view closing =
        U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー）］｝」』】〕〉》〙〗〟’”｠»›"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"ｧｨｩｪｫｯｬｭｮｰ｡｣､･"
        U"…‥〜～‐゠–—"
        U",.:;!?)]}%‼⁇⁈⁉°′″℃¢";
    return closing.find(c) != std::u32string_view::npos;
}

bool LineBreaker::CannotEndLine(char32_t c) {
    static constexpr std::u32string_view opening = U"（［｛「『【〔〈《〘〖〝‘“｟«‹｢([{¥$£€＄￥＃#";
    return opening.find(c) != std::u32string_view::npos;
}

bool LineBreaker::MayBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;  // a line breaks after the spaces, never before them
    if (IsSpace(before)) return true;
    if (CannotStartLine(after) || CannotEndLine(before)) return false;
    return BreaksAnywhere(before) || BreaksAnywhere(after);
}

std::vector<std::string> LineBreaker::Lines(std::string_view utf8, int maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        BreakParagraph(paragraph, maxWidth, measure, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string LineBreaker::Wrap(std::string_view utf8, int maxWidth, const Measure& measure) {
    std::string joined;
    for (const std::string& line : Lines(utf8, maxWidth, measure)) {
        joined += line;
        joined += '\n';
    }
    if (!joined.empty()) joined.pop_back();
    return joined;
}

}  // namespace eng
