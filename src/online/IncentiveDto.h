#pragma once

#include <string>

namespace Orrin {

// One server-defined prompt: where it shows (its spot), the rules for when, its dialog texts and its link.
struct IncentiveDto {
    int id = 0;
    int spot = 0;
    bool active = false;
    std::string language;
    int firstView = 0;
    bool last = false;
    int interval = 0;
    int incentiveType = 0;
    int incentiveVolume = 0;
    std::string title;
    std::string message;
    std::string textOk;
    std::string textNg;
    std::string imageName;
    std::string url;
    std::string appVer;
    std::string start;
    std::string end;

    // Whether the device's system language passes the `language` filter.
    bool JudgeLanguage() const;
    // The same test against a given language name.
    bool JudgeLanguage(const std::string& deviceLanguage) const;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("id", self.id);
        visit("spot", self.spot);
        visit("active", self.active);
        visit("language", self.language);
        visit("firstView", self.firstView);
        visit("last", self.last);
        visit("interval", self.interval);
        visit("incentiveType", self.incentiveType);
        visit("incentiveVolume", self.incentiveVolume);
        visit("title", self.title);
        visit("message", self.message);
        visit("textOk", self.textOk);
        visit("textNg", self.textNg);
        visit("imageName", self.imageName);
        visit("url", self.url);
        visit("appVer", self.appVer);
        visit("start", self.start);
        visit("end", self.end);
    }
};

}  // namespace Orrin
