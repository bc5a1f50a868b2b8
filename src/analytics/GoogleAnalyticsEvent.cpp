#include "analytics/GoogleAnalyticsEvent.h"

#include "analytics/GoogleAnalytics.h"

namespace Orrin {

void GoogleAnalyticsEvent::OnEnable() {
    if (_onEnable) GoogleAnalytics::LogEvent(_eventName, _description);
}

void GoogleAnalyticsEvent::OnClick() {
    GoogleAnalytics::LogEvent(_eventName, _description);
}

}  // namespace Orrin
