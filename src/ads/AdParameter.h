#pragma once

#include <optional>
#include <string>

namespace Orrin::Ad {

// One entry of the ad list: which ad view to use at an ad place, its share in percent and its languages.
struct AdParameter {
    int id = 0;
    int platform = 0;
    int spot = 0;
    int type = 0;
    bool active = false;
    int percent = 0;
    int reward = 0;
    std::string language;

    // Whether the entry is meant for the device's language; worked out once per entry.
    bool JudgeLanguage();

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("id", self.id);
        visit("platform", self.platform);
        visit("spot", self.spot);
        visit("type", self.type);
        visit("active", self.active);
        visit("percent", self.percent);
        visit("reward", self.reward);
        visit("language", self.language);
    }

  private:
    std::optional<bool> _judgeLanguage;
};

}  // namespace Orrin::Ad
