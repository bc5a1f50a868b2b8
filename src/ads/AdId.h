#pragma once

#include <string>

namespace Orrin::Ad {

// An SDK identifier per platform; this build passes the Android one.
struct AdId {
    std::string android;
    std::string iOS;

    const std::string& Id() const { return android; }

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("android", self.android);
        visit("iOS", self.iOS);
    }
};

}  // namespace Orrin::Ad
