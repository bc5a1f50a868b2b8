#pragma once

#include <string>

#include "online/HistoryManager.h"

namespace Orrin {

// The history error report as an object's operation, for code that holds a reporter rather than calling
// the static one; it sends the very same request.
class History {
  public:
    void InsertError(int spot, const std::string& userId, const std::string& error,
                     HistoryManager::SuccessAction success = nullptr, eng::Action failure = nullptr) const;
};

}  // namespace Orrin
