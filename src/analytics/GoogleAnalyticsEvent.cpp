/*
 * Sends one analytics event carrying a name and a description, on a button's click or, when the
 * flag is set, on enable.
 */
#include "analytics/GoogleAnalyticsEvent.h"

#include "analytics/GoogleAnalytics.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Orrin {

GoogleAnalyticsEvent* GoogleAnalyticsEvent::Attach(eng::Button* button, std::string description,
                                                   std::string eventName) {
    if (!button) return nullptr;
    auto* event = button->object()->AddComponent<GoogleAnalyticsEvent>();
    // Any OnEnable that runs inside AddComponent still finds _onEnable false, so no hit goes out
    // with these fields unfilled.
    event->_eventName = std::move(eventName);
    event->_description = std::move(description);
    button->onClick.AddListener([event] { event->OnClick(); });
    return event;
}

void GoogleAnalyticsEvent::OnEnable() {
    if (_onEnable) GoogleAnalytics::LogEvent(_eventName, _description);
}

void GoogleAnalyticsEvent::OnClick() {
    GoogleAnalytics::LogEvent(_eventName, _description);
}

}  // namespace Orrin
