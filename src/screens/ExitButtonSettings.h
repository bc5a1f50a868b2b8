#pragma once

#include <string>

// The exit dialog's server button as the app-information check stores it: a show switch, titles and
// links separated by "●", and English titles kept for later use.
class ExitButtonSettings {
  public:
    static constexpr const char* UseKey = "ServerUrlButtonUse2Save";
    static constexpr const char* TitleKey = "ServerButtonTitleString2Save";
    static constexpr const char* EnglishTitleKey = "ServerButtonTitleStringEN2Save";
    static constexpr const char* UrlKey = "ServerButtonUrlString2Save";

    // 1 shows the second button.
    static int ServerUrlButtonUse2();
    static std::string ServerButtonTitleString2();
    static std::string ServerButtonTitleStringEN2();
    static std::string ServerButtonUrlString2();
    // Stores all four values and flushes the store.
    static void Store(int use, const std::string& titles, const std::string& links,
                      const std::string& englishTitles);
};
