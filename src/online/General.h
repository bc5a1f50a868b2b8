#pragma once

#include <functional>

#include "engine/core/Callback.h"
#include "online/GeneralJson.h"

namespace Orrin {

// The app-information call: the server's time, its settings entries and the update suggestion.
class General {
  public:
    using SuccessAction = std::function<void(const GeneralJson&)>;

    // A plain GET without fields.
    static void GetGeneralList(SuccessAction success, eng::Action failure);
};

}  // namespace Orrin
