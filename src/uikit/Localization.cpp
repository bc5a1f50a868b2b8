/*
 * Reads a tab-separated table of texts and keeps registered texts, fonts, images and selectables
 * in step with the chosen language. The table is parsed on the first call of Instance and shared
 * by the static methods. Each SetLocalization call registers its target and sets it at once, and a
 * language change through Initialize sets all registered targets again. Targets are held by
 * references that may go empty, so the lists are cleared of dead entries before they are used.
 */
#include "uikit/Localization.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace {

// The shared table, null until Instance or ResetForTable fills it and again after Reload.
std::unique_ptr<Localization>& Copy() {
    static std::unique_ptr<Localization> copy;
    return copy;
}

// Empty pieces are kept so that columns stay in place: a, two separators and b give three pieces.
// The result has at least one piece, even for empty text. The separator must not be empty, or the
// search would never advance.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string Unescape(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // Both characters of an escape are consumed together, so two backslashes followed by n
        // give one backslash and an n, not a line break. A backslash before another character, or
        // at the end of the cell, stays as it is.
        if (cell[i] == '\\' && i + 1 < cell.size()) {
            char next = cell[i + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                text += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        text += cell[i];
    }
    return text;
}

// Lines are split at the line feed alone, so a carriage return would otherwise stick to the last
// cell. Trailing tabs stay, since they stand for empty cells.
std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return line;
}

}  // namespace

Localization& Localization::Instance() {
    std::unique_ptr<Localization>& copy = Copy();
    if (!copy) {
        std::optional<std::string> text = eng::Resources::LoadText(LocalizationPath);
        if (!text)
            eng::Log::Error("Localization: the table \"Localization\" is missing; keys show as they are");
        // A missing table is stored as an empty one, so the error is logged once and loading is
        // not tried again until Reload.
        copy = std::make_unique<Localization>(Parse(text.value_or("")));
    }
    return *copy;
}

// Replaces the whole object, so registered targets and the chosen language go with the old one,
// and references taken from Instance before this call are no longer valid.
void Localization::ResetForTable(std::string_view tableText) {
    Copy() = std::make_unique<Localization>(Parse(tableText));
}

// The next use loads the table afresh, without the targets registered so far.
void Localization::Reload() {
    Copy().reset();
}

Localization Localization::Parse(std::string_view tableText) {
    Localization table;
    std::vector<std::string> lines = Split(tableText, "\n");
    // An empty first row gives an empty table without an error message.
    if (lines.empty() || TrimLineEnd(lines[0]).empty()) return table;
    std::vector<std::string> header = Split(TrimLineEnd(lines[0]), "\t");
    if (header.empty() || header[0] != "key") {
        eng::Log::Error("Localization: the table's first row must start with \"key\"");
        return table;
    }
    // The key column is left out here and in the values below, so language 0 is column 1 in both.
    table._languages.assign(header.begin() + 1, header.end());
    // Each language is drawn with the font of its own name; the renderer knows them by these keys.
    table._fonts = table._languages;
    for (size_t row = 1; row < lines.size(); ++row) {
        std::string_view line = TrimLineEnd(lines[row]);
        if (line.empty()) continue;
        std::vector<std::string> cells = Split(line, "\t");
        if (cells[0].empty()) {
            // Rows are reported counting from one with the header as row 1, and blank lines count
            // too.
            eng::Log::Error("Localization: row " + std::to_string(row + 1) + " has no key; skipped");
            continue;
        }
        KeyValue entry{cells[0], {}};
        // A row shorter than the header simply has fewer values; TextAt checks for that.
        for (size_t cell = 1; cell < cells.size(); ++cell) entry.values.push_back(Unescape(cells[cell]));
        table._keys.push_back(entry.key);
        table._data.push_back(std::move(entry));
    }
    return table;
}

// Switches the language and refreshes every registered target. The result is always true, even for
// a language the table lacks, which is then shown as the first one.
bool Localization::Initialize(const std::string& language) {
    Instance()._mainLanguage = language;
    Instance().ApplyAll();
    return true;
}

void Localization::_Initialize() {
    Instance().ApplyAll();
}

void Localization::ApplyAll() {
    // Has to come first, because the font loop below uses its texts without testing them.
    DropDestroyed();
    const int index = IndexOf(_mainLanguage);
    // Texts nobody registered as a font user are drawn with the language's font too, since the
    // renderer has no fallback for glyphs a font lacks.
    eng::Text::SetDefaultFontKey(FontFor(index));
    // The index is the main language's for every entry, so a target that was set in another
    // language changes over here.
    for (KeyAndUGUIText& entry : _keyAndUGUITextList) entry.Set(_data, index, entry.key);
    for (eng::Ref<eng::Text>& text : _fontUGUITextList) text->fontKey = FontFor(index);
    for (UGUIImageAndImageInfos& entry : _UGUIImageAndImageInfosList) entry.Set(index);
    for (SelectableAndSpriteState& entry : _selectableAndSpriteStateList) entry.Set(index);
}

void Localization::DropDestroyed() {
    std::erase_if(_keyAndUGUITextList, [](const KeyAndUGUIText& entry) { return !entry.text; });
    std::erase_if(_fontUGUITextList, [](const eng::Ref<eng::Text>& text) { return !text; });
    std::erase_if(_UGUIImageAndImageInfosList,
                  [](const UGUIImageAndImageInfos& entry) { return !entry.image; });
    std::erase_if(_selectableAndSpriteStateList,
                  [](const SelectableAndSpriteState& entry) { return !entry.selectable; });
}

// The default font serves an index outside the list, as in a table without languages, and a
// language whose header cell is empty.
const std::string& Localization::FontFor(int languageIndex) const {
    if (languageIndex >= 0 && languageIndex < static_cast<int>(_fonts.size()) &&
        !_fonts[languageIndex].empty()) {
        return _fonts[languageIndex];
    }
    return _defaultFont;
}

// A text has at most one entry, so registering it again only changes its key. The returned entry
// lies in the list: use it before another registration or clean-up changes that list.
KeyAndUGUIText& Localization::SetKeyAndUGUIText(const std::string& key, eng::Text* text) {
    DropDestroyed();
    for (KeyAndUGUIText& entry : _keyAndUGUITextList) {
        if (entry.text == text) {
            entry.key = key;
            return entry;
        }
    }
    return _keyAndUGUITextList.emplace_back(KeyAndUGUIText{key, text});
}

void Localization::SetFontUGUIText(eng::Text* text) {
    DropDestroyed();
    for (const eng::Ref<eng::Text>& known : _fontUGUITextList) {
        // Listing a text twice would only set its font twice on each change.
        if (known == text) return;
    }
    _fontUGUITextList.emplace_back(text);
}

UGUIImageAndImageInfos& Localization::SetUGUIImage(eng::Image* image, const std::vector<ImageInfo>& infos) {
    DropDestroyed();
    for (UGUIImageAndImageInfos& entry : _UGUIImageAndImageInfosList) {
        if (entry.image == image) {
            entry.imageInfos = infos;
            return entry;
        }
    }
    return _UGUIImageAndImageInfosList.emplace_back(UGUIImageAndImageInfos{image, infos});
}

SelectableAndSpriteState& Localization::SetSelectableSpriteState(
    eng::Selectable* selectable, const std::vector<eng::Selectable::SpriteState>& states) {
    DropDestroyed();
    for (SelectableAndSpriteState& entry : _selectableAndSpriteStateList) {
        if (entry.selectable == selectable) {
            entry.spriteStates = states;
            return entry;
        }
    }
    return _selectableAndSpriteStateList.emplace_back(SelectableAndSpriteState{selectable, states});
}

void Localization::SetLocalizationText(const std::string& key, eng::Text* text) {
    SetLocalizationText(key, text, MainLanguage());
}

void Localization::SetLocalizationText(const std::string& key, eng::Text* text, const std::string& language) {
    // An empty key leaves the text untouched and unregistered.
    if (!text || key.empty()) return;
    Localization& self = Instance();
    // The language counts for this one display only. It is not passed to the registration, so the
    // next language change shows the text in the main language. The same holds for fonts, images
    // and selectables below.
    self.SetKeyAndUGUIText(key, text).Set(self._data, self.IndexOf(language), key);
}

void Localization::SetLocalizationFont(eng::Text* text) {
    SetLocalizationFont(text, MainLanguage());
}

void Localization::SetLocalizationFont(eng::Text* text, const std::string& language) {
    if (!text) return;
    Localization& self = Instance();
    self.SetFontUGUIText(text);
    text->fontKey = self.FontFor(self.IndexOf(language));
}

void Localization::SetLocalizationImage(eng::Image* image, const std::vector<ImageInfo>& imageInfos) {
    SetLocalizationImage(image, imageInfos, MainLanguage());
}

void Localization::SetLocalizationImage(eng::Image* image, const std::vector<ImageInfo>& imageInfos,
                                        const std::string& language) {
    if (!image) return;
    Localization& self = Instance();
    self.SetUGUIImage(image, imageInfos).Set(self.IndexOf(language));
}

void Localization::SetLocalizationSelectableSpriteState(
    eng::Selectable* selectable, const std::vector<eng::Selectable::SpriteState>& spriteStates) {
    SetLocalizationSelectableSpriteState(selectable, spriteStates, MainLanguage());
}

void Localization::SetLocalizationSelectableSpriteState(
    eng::Selectable* selectable, const std::vector<eng::Selectable::SpriteState>& spriteStates,
    const std::string& language) {
    if (!selectable) return;
    Localization& self = Instance();
    self.SetSelectableSpriteState(selectable, spriteStates).Set(self.IndexOf(language));
}

// Clears out destroyed texts first, so the count covers only living ones; the other three counts
// do the same.
int Localization::RegisteredTextCount() {
    Instance().DropDestroyed();
    return static_cast<int>(Instance()._keyAndUGUITextList.size());
}

int Localization::RegisteredFontCount() {
    Instance().DropDestroyed();
    return static_cast<int>(Instance()._fontUGUITextList.size());
}

int Localization::RegisteredImageCount() {
    Instance().DropDestroyed();
    return static_cast<int>(Instance()._UGUIImageAndImageInfosList.size());
}

int Localization::RegisteredSelectableCount() {
    Instance().DropDestroyed();
    return static_cast<int>(Instance()._selectableAndSpriteStateList.size());
}

int Localization::GetLanguageIndex() {
    return Instance().IndexOf(Instance()._mainLanguage);
}

int Localization::GetLanguageIndex(std::string_view language) {
    return Instance().IndexOf(language);
}

int Localization::IndexOf(std::string_view language) const {
    for (size_t i = 0; i < _languages.size(); ++i) {
        if (_languages[i] == language) return static_cast<int>(i);
    }
    // An unknown language falls back to the first one. The result is also 0 when the table has no
    // languages at all, so users of the index still have to check it against their list.
    return 0;
}

// Searches from the front, so the first of two rows with the same key wins. The result points into
// data and is valid only as long as that list stays unchanged.
const KeyValue* Localization::GetKeyValue(std::string_view key, const std::vector<KeyValue>* data) {
    if (!data) return nullptr;
    for (const KeyValue& entry : *data) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

// Falls back to the key itself, so a gap in the table shows up on screen. With two languages and a
// row holding one value, index 1 gives the key, without a warning. A cell that is present but
// empty gives empty text.
std::string Localization::TextAt(std::string_view key, int languageIndex, bool warnUnknown) const {
    const KeyValue* entry = GetKeyValue(key, &_data);
    if (!entry) {
        if (warnUnknown) eng::Log::Warning("Localization UndefinedKey : " + std::string(key));
        return std::string(key);
    }
    if (languageIndex >= 0 && languageIndex < static_cast<int>(entry->values.size())) {
        return entry->values[languageIndex];
    }
    return std::string(key);
}

std::string Localization::GetText(std::string_view key) {
    return Instance().TextAt(key, GetLanguageIndex(), true);
}

// Picks the piece for the current language out of a text that carries all of them, in the table's
// language order. With index 2, three pieces give the last one and two pieces give empty text, not
// the first language.
std::string Localization::GetLanguageText(std::string_view text) {
    if (text.empty()) return "";
    std::vector<std::string> pieces = Split(text, Instance()._split);
    // The conversion cannot wrap, because IndexOf never returns a negative number.
    size_t index = static_cast<size_t>(GetLanguageIndex());
    return index < pieces.size() ? pieces[index] : "";
}
