/*
 * Holds one settings entry and lists its fields for a JSON visitor, which supplies the actual
 * reading or writing.
 */
#pragma once

#include <string>

namespace Orrin {

// One server-driven settings entry: which setting it is (`id`) and its free integer and text slots.
struct GeneralDto {
    // The initializers give defined values to fields that a visitor leaves untouched.
    int id = 0;
    bool active = false;
    int int1 = 0;
    int int2 = 0;
    int int3 = 0;
    int int4 = 0;
    int int5 = 0;
    std::string string1;
    std::string string2;
    std::string string3;
    std::string string4;
    std::string string5;
    std::string common;
    std::string start;
    std::string end;

    // Self is deduced, so the same list can serve a const entry and a mutable one.
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        // The quoted names are the JSON keys; renaming a member must leave them unchanged.
        visit("id", self.id);
        visit("active", self.active);
        visit("int1", self.int1);
        visit("int2", self.int2);
        visit("int3", self.int3);
        visit("int4", self.int4);
        visit("int5", self.int5);
        visit("string1", self.string1);
        visit("string2", self.string2);
        visit("string3", self.string3);
        visit("string4", self.string4);
        visit("string5", self.string5);
        visit("common", self.common);
        visit("start", self.start);
        visit("end", self.end);
    }
};

}  // namespace Orrin
