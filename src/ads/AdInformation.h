#pragma once

#include <vector>

#include "ads/AdParameter.h"

namespace Orrin::Ad {

// The whole ad list as the ad server sends it.
struct AdInformation {
    std::vector<AdParameter> adList;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("adList", self.adList);
    }
};

}  // namespace Orrin::Ad
