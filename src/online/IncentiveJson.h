#pragma once

#include <vector>

#include "online/IncentiveDto.h"
#include "online/JsonBase.h"

namespace Orrin {

// The reply of the prompt list: every prompt the server has in use.
struct IncentiveJson : Json::JsonBase {
    std::vector<IncentiveDto> incentiveList;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        JsonBase::JsonFields(self, visit);
        visit("incentiveList", self.incentiveList);
    }
};

}  // namespace Orrin
