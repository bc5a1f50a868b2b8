#pragma once

#include <string>

namespace Orrin::Json {

// The part every backend reply shares: whether the server finished normally, its error text and its clock.
// Reply records derive from it and list JsonBase::JsonFields first in their own JsonFields.
struct JsonBase {
    bool eof = false;
    std::string error;
    std::string serverDateTime;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("eof", self.eof);
        visit("error", self.error);
        visit("serverDateTime", self.serverDateTime);
    }
};

}  // namespace Orrin::Json
