#pragma once

#include <string>

#include "online/JsonBase.h"

// The backend's answer to a backup or a restore confirmation: its copy of the player's progress, and
// whether it wants this device to take that copy over.
struct SaveJson : Orrin::Json::JsonBase {
    std::string name;
    // The economy values in the backup text form of SaveData::ToServerData.
    std::string data;
    std::string star;
    std::string unlock;
    // 1: replace the local progress with this copy.
    int restore = 0;

    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        JsonBase::JsonFields(self, visit);
        visit("name", self.name);
        visit("data", self.data);
        visit("star", self.star);
        visit("unlock", self.unlock);
        visit("restore", self.restore);
    }
};
