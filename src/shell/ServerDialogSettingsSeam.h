#pragma once

#include <optional>
#include <string>

#include "online/GeneralDto.h"

// Where the app-information check leaves the server's settings for the rate dialog and the exit
// dialog's server button until those dialogs exist. Each write logs one line; nothing reads them yet.
class ServerDialogSettingsSeam {
  public:
    struct ExitButton {
        int use = 0;
        std::string title;
        std::string link;
        std::string englishTitle;
    };

    static void SetRateDialog(const Orrin::GeneralDto& entry);
    static void SetExitButton(ExitButton button);
    static const std::optional<Orrin::GeneralDto>& RateDialog();
    static const std::optional<ExitButton>& Exit();
    static void Reset();
};
