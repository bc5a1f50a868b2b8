#pragma once

#include <vector>

#include "online/GeneralDto.h"
#include "online/JsonBase.h"

namespace Orrin {

// The reply of the app-information call: the server's clock and its settings entries.
struct GeneralJson : Json::JsonBase {
    std::vector<GeneralDto> generalList;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        JsonBase::JsonFields(self, visit);
        visit("generalList", self.generalList);
    }
};

}  // namespace Orrin
