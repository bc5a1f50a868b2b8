#pragma once

#include <optional>
#include <string>

// A one-time "the player came back" measurement: the first measured login is remembered, and the
// named analytics event goes out once, at the first login that falls inside a window opening `Next`
// seconds after it and lasting `Period` seconds.
class ContinuousMeasurement {
  public:
    static constexpr const char* FirstTimeSaveKey = ".FirstTime";
    static constexpr const char* IsFinishSaveKey = ".IsFinish";

    // Next and period in hours; the save key defaults to the event name.
    ContinuousMeasurement(int nextHours, int periodHours, std::string eventName,
                          std::optional<std::string> saveKey);
    ContinuousMeasurement(double nextSeconds, double periodSeconds, std::string eventName,
                          std::optional<std::string> saveKey);

    void Measure();
    // Forgets the first time and the finish mark.
    void Delete();

    double Next;
    double Period;
    std::string EventName;
    std::string SaveKey;
};
