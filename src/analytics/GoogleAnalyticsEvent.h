#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
}

namespace Orrin {

// Sends an event hit when its button is clicked, and on being enabled when asked to.
class GoogleAnalyticsEvent : public eng::Component {
  public:
    std::string _eventName = "Click";
    std::string _description;
    bool _onEnable = false;

    // Puts an event on the button's object and binds its OnClick to the button's clicks.
    static GoogleAnalyticsEvent* Attach(eng::Button* button, std::string description,
                                        std::string eventName = "Click");

    void OnEnable() override;
    void OnClick();
};

}  // namespace Orrin
