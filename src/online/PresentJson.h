#pragma once

#include <vector>

#include "online/JsonBase.h"
#include "online/PresentDto.h"

namespace Orrin {

// The reply of the two present lists: the presents waiting, or those already received.
struct PresentJson : Json::JsonBase {
    std::vector<PresentDto> presentList;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        JsonBase::JsonFields(self, visit);
        visit("presentList", self.presentList);
    }
};

}  // namespace Orrin
