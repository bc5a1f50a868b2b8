/*
 * Passes each call on to the linked window or controller; a null link makes it do nothing.
 */
#include "play/PauseDialog.h"

#include "play/GameController.h"
#include "play/HelpWindow.h"
#include "uikit/DialogOpenClose.h"

void PauseDialog::Open() {
    if (window) window->Open();
}

void PauseDialog::ClickQuit() {
    if (gameController) gameController->ClickQuit();
}

void PauseDialog::ClickHelp() {
    if (helpWindow) helpWindow->OpenPause();
}
