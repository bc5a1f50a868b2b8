#pragma once

#include <optional>
#include <string>

#include "online/GeneralDto.h"

// Where the app-information check leaves the server's settings for the rate dialog until that dialog
// exists. Each write logs one line; nothing reads them yet.
class ServerDialogSettingsSeam {
  public:
    static void SetRateDialog(const Orrin::GeneralDto& entry);
    static const std::optional<Orrin::GeneralDto>& RateDialog();
    static void Reset();
};
