#pragma once

#include "online/JsonBase.h"
#include "online/UserDto.h"

namespace Orrin {

// The reply of the register and login calls: the player record.
struct UserJson : Json::JsonBase {
    UserDto user;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        JsonBase::JsonFields(self, visit);
        visit("user", self.user);
    }
};

}  // namespace Orrin
