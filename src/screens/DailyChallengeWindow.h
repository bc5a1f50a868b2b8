#pragma once

#include "engine/core/Component.h"

namespace eng {
class Text;
}  // namespace eng
class DialogOpenClose;

// The daily challenge's entry on the title: it asks the backend for its date (one deal a calendar day,
// the backend's day for every player), then shows the day, the day's best time left, the day streak and
// the best streak, and starts the day's deal. Without an answer from the backend it shows the connection
// error with a retry: the day is never taken from the device's own clock.
class DailyChallengeWindow : public eng::Component {
  public:
    DialogOpenClose* window = nullptr;
    eng::Text* dateText = nullptr;
    eng::Text* todayBestText = nullptr;
    eng::Text* streakText = nullptr;
    eng::Text* bestStreakText = nullptr;
    eng::Text* bestText = nullptr;
    // The backend's day the window shows, 0 before its answer.
    int day = 0;

    // The window under the dialog canvas, hidden until Open.
    static DailyChallengeWindow* Create(eng::Object* canvas);

    // Asks the backend for the date, then opens on that day.
    void Open();
    // Shows the record of a day (also the one the backend answered with).
    void ShowDay(int today);
    // Plays the day's deal.
    void Play();

  private:
    bool asking = false;
};
