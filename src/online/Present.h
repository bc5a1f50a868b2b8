#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "online/PresentJson.h"
#include "online/PresentReceiveJson.h"

namespace Orrin {

// The present calls: the presents waiting for the player, those already received, and receiving some.
class Present {
  public:
    using ListAction = std::function<void(const PresentJson&)>;
    using ReceiveAction = std::function<void(const PresentReceiveJson&)>;

    static void LoadPresentList(const std::string& generateId, ListAction success, eng::Action failure);
    static void LoadPresentHistoryList(const std::string& generateId, ListAction success,
                                       eng::Action failure);
    // "presentId" is sent once per id.
    static void GetPresent(const std::string& generateId, const std::vector<int>& presentId,
                           ReceiveAction success, eng::Action failure);
    // As GetPresent, under a claim id chosen by the game: the server answers a repeat of the claim as it
    // answered the first and takes nothing more.
    static void Claim(const std::string& generateId, const std::vector<int>& presentId,
                      const std::string& claimId, ReceiveAction success, eng::Action failure);
    static void GetPresent(const std::string& generateId, int presentId, ReceiveAction success,
                           eng::Action failure);
};

}  // namespace Orrin
