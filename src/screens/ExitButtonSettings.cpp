/*
 * Keeps the exit dialog's server button in Prefs, where the getters find 0 or an empty string
 * until Store has written the values.
 */
#include "screens/ExitButtonSettings.h"

#include "engine/data/Prefs.h"

int ExitButtonSettings::ServerUrlButtonUse2() {
    return eng::Prefs::Current().GetInt(UseKey, 0);
}

std::string ExitButtonSettings::ServerButtonTitleString2() {
    return eng::Prefs::Current().GetString(TitleKey, "");
}

std::string ExitButtonSettings::ServerButtonTitleStringEN2() {
    return eng::Prefs::Current().GetString(EnglishTitleKey, "");
}

std::string ExitButtonSettings::ServerButtonUrlString2() {
    return eng::Prefs::Current().GetString(UrlKey, "");
}

// The links come before the English titles here. All three are strings, so a swapped pair would
// still compile.
void ExitButtonSettings::Store(int use, const std::string& titles, const std::string& links,
                               const std::string& englishTitles) {
    eng::Prefs& prefs = eng::Prefs::Current();
    prefs.SetInt(UseKey, use);
    prefs.SetString(TitleKey, titles);
    prefs.SetString(EnglishTitleKey, englishTitles);
    prefs.SetString(UrlKey, links);
    prefs.Flush();
}
