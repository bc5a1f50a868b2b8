/*
 * Forwards the error report unchanged to the static HistoryManager call, moving both actions along
 * and keeping no state.
 */
#include "online/History.h"

#include <utility>

namespace Orrin {

void History::InsertError(int spot, const std::string& userId, const std::string& error,
                          HistoryManager::SuccessAction success, eng::Action failure) const {
    HistoryManager::InsertError(spot, userId, error, std::move(success), std::move(failure));
}

}  // namespace Orrin
