/*
 * Logs the configured title on each enable while onEnable is set.
 */
#include "analytics/OrrinGoogleAnalyticsScreen.h"

#include "analytics/GoogleAnalytics.h"

namespace Orrin {

void GoogleAnalyticsScreen::OnEnable() {
    if (onEnable) GoogleAnalytics::LogScreen(title);
}

}  // namespace Orrin
