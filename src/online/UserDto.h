#pragma once

#include <string>

namespace Orrin {

// A player as the backend describes it. The game reads only the generate id (its key for every later
// call) and the public id (shown to support); the rest is kept as the server sent it.
struct UserDto {
    int id = 0;
    std::string generateId;
    std::string publicId;
    std::string language;
    std::string name;
    int referrerType = 0;
    std::string insertDateTime;
    std::string insertDate;
    std::string updateDateTime;
    std::string updateDate;
    std::string appVer;
    std::string model;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("id", self.id);
        visit("generateId", self.generateId);
        visit("publicId", self.publicId);
        visit("language", self.language);
        visit("name", self.name);
        visit("referrerType", self.referrerType);
        visit("insertDateTime", self.insertDateTime);
        visit("insertDate", self.insertDate);
        visit("updateDateTime", self.updateDateTime);
        visit("updateDate", self.updateDate);
        visit("appVer", self.appVer);
        visit("model", self.model);
    }
};

}  // namespace Orrin
