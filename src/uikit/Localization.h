#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "uikit/KeyValue.h"
#include "uikit/LocalizationRecords.h"

// The game's words in every language, read from the "Localization" table, with the language now in
// use. Code that builds a text asks it for a key's text; text, font, image and button elements register
// with it and are shown again in the new language whenever it changes, live or switched off.
class Localization {
  public:
    static constexpr const char* LocalizationPath = "Localization";

    // The run-time copy, read from the resources on first use.
    static Localization& Instance();
    // Puts a table read from text in place of the run-time copy (tests and tools).
    static void ResetForTable(std::string_view tableText);
    // Drops the run-time copy, so the next use reads the resource again.
    static void Reload();

    // Reads the tab-separated table: a header "key", then one column per language; then a row per key.
    // Cells use \n, \t and \\ for a line break, a tab and a backslash. Malformed rows are logged and
    // skipped.
    static Localization Parse(std::string_view tableText);

    static const std::vector<KeyValue>& Data() { return Instance()._data; }
    static const std::vector<std::string>& Languages() { return Instance()._languages; }
    static const std::vector<std::string>& Keys() { return Instance()._keys; }

    // Makes the named language current and shows every registered element in it; true.
    static bool Initialize(const std::string& language);
    // Shows every registered element again in the current language.
    static void _Initialize();
    static const std::string& MainLanguage() { return Instance()._mainLanguage; }
    static int GetLanguageIndex();
    // The position of the language in the table, or 0 for a name it does not have.
    static int GetLanguageIndex(std::string_view language);

    // The current language's text; an unknown key logs "Localization UndefinedKey : <key>" and gives
    // the key, as does a key without a text in that language (without a log).
    static std::string GetText(std::string_view key);
    // The first entry with exactly that key, or null.
    static const KeyValue* GetKeyValue(std::string_view key, const std::vector<KeyValue>* data);
    // The piece of a tab-separated all-languages text at the current language's index; "" when missing.
    static std::string GetLanguageText(std::string_view text);

    // The font key of each language, and the one for a language without its own.
    static const std::vector<std::string>& Fonts() { return Instance()._fonts; }
    static const std::string& DefaultFont() { return Instance()._defaultFont; }

    // Registration: an element is kept once, with the last key, infos or sprite sets given to it, and
    // shown at once in the current (or the given) language. Missing elements and empty keys are ignored.
    static void SetLocalizationText(const std::string& key, eng::Text* text);
    static void SetLocalizationText(const std::string& key, eng::Text* text, const std::string& language);
    static void SetLocalizationFont(eng::Text* text);
    static void SetLocalizationFont(eng::Text* text, const std::string& language);
    static void SetLocalizationImage(eng::Image* image, const std::vector<ImageInfo>& imageInfos);
    static void SetLocalizationImage(eng::Image* image, const std::vector<ImageInfo>& imageInfos,
                                     const std::string& language);
    static void SetLocalizationSelectableSpriteState(
        eng::Selectable* selectable, const std::vector<eng::Selectable::SpriteState>& spriteStates);
    static void SetLocalizationSelectableSpriteState(
        eng::Selectable* selectable, const std::vector<eng::Selectable::SpriteState>& spriteStates,
        const std::string& language);

    // How many elements of each kind are registered (dropping destroyed ones first).
    static int RegisteredTextCount();
    static int RegisteredFontCount();
    static int RegisteredImageCount();
    static int RegisteredSelectableCount();

  private:
    KeyAndUGUIText& SetKeyAndUGUIText(const std::string& key, eng::Text* text);
    void SetFontUGUIText(eng::Text* text);
    UGUIImageAndImageInfos& SetUGUIImage(eng::Image* image, const std::vector<ImageInfo>& infos);
    SelectableAndSpriteState& SetSelectableSpriteState(
        eng::Selectable* selectable, const std::vector<eng::Selectable::SpriteState>& states);
    void DropDestroyed();
    void ApplyAll();
    const std::string& FontFor(int languageIndex) const;

    int IndexOf(std::string_view language) const;
    std::string TextAt(std::string_view key, int languageIndex, bool warnUnknown) const;

    std::string _split = "\t";
    std::string _mainLanguage = "Japanese";
    std::vector<std::string> _languages;
    std::vector<std::string> _keys;
    std::vector<KeyValue> _data;
    std::vector<KeyAndUGUIText> _keyAndUGUITextList;
    std::string _defaultFont = "Japanese";
    std::vector<std::string> _fonts;
    std::vector<eng::Ref<eng::Text>> _fontUGUITextList;
    std::vector<UGUIImageAndImageInfos> _UGUIImageAndImageInfosList;
    std::vector<SelectableAndSpriteState> _selectableAndSpriteStateList;
};
