/*
 * Passes the pause dialog's open, quit and help actions on to its linked objects, skipping an
 * unset one.
 */
#include "board/play/PauseDialog.h"

#include "board/play/GameController.h"
#include "board/play/HelpWindow.h"
#include "shell/DialogOpenClose.h"

void PauseDialog::Open() {
    if (window) window->Open();
}

void PauseDialog::ClickQuit() {
    if (gameController) gameController->ClickQuit();
}

void PauseDialog::ClickHelp() {
    if (helpWindow) helpWindow->OpenPause();
}
