#include "shell/ServerDialogSettingsSeam.h"

#include "engine/core/Log.h"

namespace {

std::optional<Orrin::GeneralDto>& RateEntry() {
    static std::optional<Orrin::GeneralDto> entry;
    return entry;
}

std::optional<ServerDialogSettingsSeam::ExitButton>& ExitEntry() {
    static std::optional<ServerDialogSettingsSeam::ExitButton> entry;
    return entry;
}

}  // namespace

void ServerDialogSettingsSeam::SetRateDialog(const Orrin::GeneralDto& entry) {
    RateEntry() = entry;
    eng::Log::Info("ServerDialogSettingsSeam: rate dialog settings kept (no rate dialog yet)");
}

void ServerDialogSettingsSeam::SetExitButton(ExitButton button) {
    ExitEntry() = std::move(button);
    eng::Log::Info("ServerDialogSettingsSeam: exit dialog button kept (no exit dialog yet)");
}

const std::optional<Orrin::GeneralDto>& ServerDialogSettingsSeam::RateDialog() {
    return RateEntry();
}

const std::optional<ServerDialogSettingsSeam::ExitButton>& ServerDialogSettingsSeam::Exit() {
    return ExitEntry();
}

void ServerDialogSettingsSeam::Reset() {
    RateEntry().reset();
    ExitEntry().reset();
}
