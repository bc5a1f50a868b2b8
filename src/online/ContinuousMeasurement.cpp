/*
 * Logs an analytics event when a call to Measure lands in a time window counted from the first
 * call. The preference store carries the state between runs: a start time and a finish flag, under
 * keys built from SaveKey. Nothing here schedules the check, so Measure has to be called again at
 * later logins.
 */
#include "online/ContinuousMeasurement.h"

#include "engine/data/DateTime.h"
#include "engine/data/Prefs.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/PlatformServices.h"

// The argument type picks the unit: ints are hours, doubles are seconds.
ContinuousMeasurement::ContinuousMeasurement(int nextHours, int periodHours, std::string eventName,
                                             std::optional<std::string> saveKey)
    : ContinuousMeasurement(nextHours * 3600.0, periodHours * 3600.0, std::move(eventName),
                            std::move(saveKey)) {}

ContinuousMeasurement::ContinuousMeasurement(double nextSeconds, double periodSeconds, std::string eventName,
                                             std::optional<std::string> saveKey)
    : Next(nextSeconds), Period(periodSeconds), EventName(std::move(eventName)) {
    // Reads the member because the eventName parameter has already been moved from.
    SaveKey = saveKey.value_or(EventName);
}

void ContinuousMeasurement::Measure() {
    eng::Prefs& prefs = eng::Prefs::Current();
    const std::string finishKey = SaveKey + IsFinishSaveKey;
    const std::string firstKey = SaveKey + FirstTimeSaveKey;
    if (prefs.GetInt(finishKey, 0) == 1) return;
    const eng::DateTime now = eng::DateTime::Now();
    if (!prefs.HasKey(firstKey)) prefs.SetString(firstKey, now.ToString());
    const eng::DateTime first = eng::DateTime::Parse(prefs.GetString(firstKey));
    // With 24 and 24 hours the window covers hours 24 to 48 after the first call, both ends
    // included.
    const eng::DateTime start = first.AddSeconds(Next);
    const eng::DateTime end = start.AddSeconds(Period);
    if (start <= now && now <= end) {
        eng::Services().analytics->LogEvent(EventName);
        prefs.SetInt(finishKey, 1);
        prefs.Flush();
    }
}

void ContinuousMeasurement::Delete() {
    eng::Prefs& prefs = eng::Prefs::Current();
    prefs.DeleteKey(SaveKey + IsFinishSaveKey);
    prefs.DeleteKey(SaveKey + FirstTimeSaveKey);
}
