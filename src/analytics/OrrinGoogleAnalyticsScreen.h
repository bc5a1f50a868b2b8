#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Orrin {

// Sends a screen view with a fixed title each time its object is enabled.
class GoogleAnalyticsScreen : public eng::Component {
  public:
    std::string title = "Title";
    bool onEnable = true;

    void OnEnable() override;
};

}  // namespace Orrin
