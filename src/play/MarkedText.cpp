/*
 * Lays marked text out as one text element per line and reuses those elements from call to call.
 * Show splits the input at newlines, takes a colour from ColourOf, strips the marks with Plain and
 * stacks the lines by measured height. The list of line elements grows but never shrinks: a
 * shorter text deactivates the surplus ones, and Line hands them back later.
 */
#include "play/MarkedText.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

std::string MarkedText::Plain(const std::string& marked) {
    std::string plain;
    // An opening mark with no closing bracket after it is copied as ordinary text, so a cut-off
    // mark loses nothing.
    for (size_t i = 0; i < marked.size();) {
        if (marked.compare(i, 7, "<color=") == 0) {
            const size_t end = marked.find('>', i);
            if (end != std::string::npos) {
                i = end + 1;
                continue;
            }
        }
        if (marked.compare(i, 8, "</color>") == 0) {
            i += 8;
            continue;
        }
        plain += marked[i++];
    }
    return plain;
}

glm::vec4 MarkedText::ColourOf(const std::string& line) const {
    const size_t at = line.find("<color=#");
    // The opening part takes 8 characters and the hex digits 6, so a line with fewer than 14 from
    // there falls back to the base colour.
    if (at == std::string::npos || at + 14 > line.size()) return baseColor;
    unsigned value = 0;
    // FF8000 reads as red 255, green 128 and blue 0, which gives about (1, 0.5, 0).
    std::istringstream(line.substr(at + 8, 6)) >> std::hex >> value;
    return {((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f, (value & 0xff) / 255.0f, 1};
}

eng::Text* MarkedText::Line(size_t index) {
    while (lines.size() <= index) {
        eng::Object* line = eng::Object::Create("Line" + std::to_string(lines.size()), object());
        auto* rect = line->AddComponent<eng::RectTransform>();
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        auto* text = line->AddComponent<eng::Text>();
        text->fontSize = fontSize;
        text->fontKey = fontKey;
        text->wrap = true;
        text->alignment = eng::TextAnchor::UpperLeft;
        lines.push_back(text);
    }
    return lines[index];
}

void MarkedText::Show(const std::string& marked) {
    if (marked == current && !lines.empty()) return;
    current = marked;
    auto* own = object()->GetComponent<eng::RectTransform>();
    const float width = own ? own->sizeDelta().x : 400;
    std::vector<std::string> split;
    std::string line;
    for (char c : marked) {
        if (c == '\n') {
            split.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A final newline adds no blank line: "a" and a newline give one line, a second newline gives
    // two.
    if (!line.empty()) split.push_back(line);
    float y = 0;
    // A mark may span several lines (an error of two lines): its colour goes on until it closes.
    bool open = false;
    glm::vec4 colour = baseColor;
    for (size_t i = 0; i < split.size(); ++i) {
        eng::Text* text = Line(i);
        text->object()->SetActive(true);
        const bool opens = split[i].find("<color=") != std::string::npos;
        if (opens) colour = ColourOf(split[i]);
        text->color = open || opens ? colour : baseColor;
        open = (open || opens) && split[i].find("</color>") == std::string::npos;
        text->text = Plain(split[i]);
        auto* rect = text->object()->GetComponent<eng::RectTransform>();
        // An empty line still takes 1.25 font sizes, 21.25 at size 17, so blank lines keep their
        // gap.
        const float height = std::max(fontSize * 1.25f, text->PreferredSize(width).y);
        rect->SetAnchoredPosition({0, -y});
        // The anchors stretch the line across its parent, so a width delta of 0 means the full
        // width.
        rect->SetSizeDelta({0, height});
        y += height;
    }
    for (size_t i = split.size(); i < lines.size(); ++i) lines[i]->object()->SetActive(false);
    if (own) own->SetSizeDelta({own->sizeDelta().x, std::max(y, 1.0f)});
}
