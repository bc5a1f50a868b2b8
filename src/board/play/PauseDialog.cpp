#include "board/play/PauseDialog.h"

#include "board/play/GameController.h"
#include "board/play/PlaySeams.h"
#include "shell/DialogOpenClose.h"

void PauseDialog::Open() {
    if (window) window->Open();
}

void PauseDialog::ClickQuit() {
    if (gameController) gameController->ClickQuit();
}

void PauseDialog::ClickHelp() {
    if (PlaySeams::Current().openHelp) PlaySeams::Current().openHelp();
}
