/*
 * Logs the active scene's name as a screen view, or nothing without an engine.
 */
#include "analytics/GoogleAnalyticsScreen.h"

#include "analytics/GoogleAnalytics.h"
#include "engine/core/Engine.h"

void GoogleAnalyticsScreen::Start() {
    if (eng::Engine* engine = eng::Engine::Current())
        Orrin::GoogleAnalytics::LogScreen(engine->scenes().activeSceneName());
}
