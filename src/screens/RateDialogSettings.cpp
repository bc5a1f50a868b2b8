/*
 * Each getter reads the preferences store afresh with a default for a missing key, and each setter
 * goes through one write-and-flush helper; the server entry is held in memory only.
 */
#include "screens/RateDialogSettings.h"

#include "engine/data/Prefs.h"

namespace {

void Write(const char* key, int value) {
    eng::Prefs::Current().SetInt(key, value);
    eng::Prefs::Current().Flush();
}

}  // namespace

// The reference gives callers the one shared entry itself, so assigning to it changes what later
// calls see.
std::optional<Orrin::GeneralDto>& RateDialogSettings::generalDto() {
    static std::optional<Orrin::GeneralDto> entry;
    return entry;
}

bool RateDialogSettings::IsOpened() {
    return eng::Prefs::Current().GetInt(OpenKey, 0) == 1;
}

void RateDialogSettings::SetIsOpened(bool value) {
    Write(OpenKey, value ? 1 : 0);
}

int RateDialogSettings::ResultCount() {
    return eng::Prefs::Current().GetInt(ResultCountKey, 0);
}

void RateDialogSettings::SetResultCount(int value) {
    Write(ResultCountKey, value);
}

int RateDialogSettings::NextOpen() {
    return eng::Prefs::Current().GetInt(NextOpenKey, -1);
}

void RateDialogSettings::SetNextOpen(int value) {
    Write(NextOpenKey, value);
}
