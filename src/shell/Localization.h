#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/KeyValue.h"

// The game's words in every language, read from the "Localization" table, with the language now in
// use. Code that builds a text asks it for a key's text.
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

    // Makes the named language current; true.
    static bool Initialize(const std::string& language);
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

  private:
    int IndexOf(std::string_view language) const;
    std::string TextAt(std::string_view key, int languageIndex, bool warnUnknown) const;

    std::string _split = "\t";
    std::string _mainLanguage = "Japanese";
    std::vector<std::string> _languages;
    std::vector<std::string> _keys;
    std::vector<KeyValue> _data;
};
