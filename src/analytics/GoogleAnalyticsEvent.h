#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Orrin {

// Sends an event hit when its button is clicked, and on being enabled when asked to.
class GoogleAnalyticsEvent : public eng::Component {
  public:
    std::string _eventName = "Click";
    std::string _description;
    bool _onEnable = false;

    void OnEnable() override;
    void OnClick();
};

}  // namespace Orrin
