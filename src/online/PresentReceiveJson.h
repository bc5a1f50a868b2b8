#pragma once

#include <algorithm>
#include <vector>

#include "online/JsonBase.h"

namespace Orrin {

// The reply of receiving presents: the ids this request took (a present already taken is not listed).
struct PresentReceiveJson : Json::JsonBase {
    std::vector<int> received;

    bool Took(int presentId) const {
        return std::find(received.begin(), received.end(), presentId) != received.end();
    }

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        JsonBase::JsonFields(self, visit);
        visit("received", self.received);
    }
};

}  // namespace Orrin
