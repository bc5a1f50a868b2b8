#pragma once

#include "online/JsonBase.h"

namespace Orrin {

// The reply of a feedback comment; the game reads nothing from it.
struct FeedBackJson : Json::JsonBase {
    int result = 0;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        JsonBase::JsonFields(self, visit);
        visit("result", self.result);
    }
};

}  // namespace Orrin
