#pragma once

#include <string>

#include "engine/core/Callback.h"

namespace Orrin {

// Sends a player's comment to the backend's feedback service.
class FeedBackManager {
  public:
    // The longest comment the backend takes, in characters (Unicode code points).
    static constexpr int MaxCommentLength = 2000;

    // type 0 is a comment from the rate dialog; either action may be empty.
    static void Send(const std::string& generateId, int type, const std::string& comment,
                     const std::string& appVersion, eng::Action success, eng::Action failure);
};

}  // namespace Orrin
