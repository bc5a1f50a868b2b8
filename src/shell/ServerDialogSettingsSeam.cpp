/*
 * Holds one optional rate dialog entry for the whole run: each write replaces the one before, and
 * a reset leaves it empty, as it is before the first write.
 */
#include "shell/ServerDialogSettingsSeam.h"

#include "engine/core/Log.h"

namespace {

std::optional<Orrin::GeneralDto>& RateEntry() {
    static std::optional<Orrin::GeneralDto> entry;
    return entry;
}

}  // namespace

void ServerDialogSettingsSeam::SetRateDialog(const Orrin::GeneralDto& entry) {
    RateEntry() = entry;
    eng::Log::Info("ServerDialogSettingsSeam: rate dialog settings kept (no rate dialog yet)");
}

const std::optional<Orrin::GeneralDto>& ServerDialogSettingsSeam::RateDialog() {
    return RateEntry();
}

void ServerDialogSettingsSeam::Reset() {
    RateEntry().reset();
}
