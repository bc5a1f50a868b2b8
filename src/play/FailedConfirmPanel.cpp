/*
 * Shows the dialogs for a stuck board and for time running out, and passes the player's choice to
 * the controller. Start fills in the prices and seconds from the constants. A continue goes
 * through the diamond confirmation, whose callback hides the dialog and resumes play; giving up
 * hides all three dialogs and ends the stage.
 */
#include "play/FailedConfirmPanel.h"

#include "uikit/Localization.h"
#include "uikit/TextFormat.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "progress/DiamondConfirm.h"

namespace {

// A null object counts as not shown. Only the object's own flag is read, so a hidden parent makes
// no difference.
bool Shown(const eng::Object* object) {
    return object && object->activeSelf();
}

void Hide(eng::Object* object) {
    if (object) object->SetActive(false);
}

void SetText(eng::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

bool FailedConfirmPanel::isOpen() const {
    return Shown(checkmateDialog) || Shown(timeOutDialog) || Shown(confirmDialog);
}

void FailedConfirmPanel::Start() {
    SetText(checkmatePriceText, "x" + std::to_string(ContinueShufflePrice));
    SetText(timeOutPrice1Text, "x" + std::to_string(ContinueTime1Price));
    SetText(timeOutPrice2Text, "x" + std::to_string(ContinueTime2Price));
    SetText(timeOutTime1Text,
            TextFormat::Apply(Localization::GetText("t130"), {std::to_string(ContinueTime1)}));
    SetText(timeOutTime2Text,
            TextFormat::Apply(Localization::GetText("t130"), {std::to_string(ContinueTime2)}));
}

void FailedConfirmPanel::OpenCheckmate() {
    if (checkmateDialog) checkmateDialog->SetActive(true);
    StartRoutine(RestartAnimation(checkmateAnimation));
}

void FailedConfirmPanel::OpenTimeover() {
    if (timeOutDialog) timeOutDialog->SetActive(true);
    StartRoutine(RestartAnimation(timeOutAnimation));
}

eng::Routine FailedConfirmPanel::RestartAnimation(eng::Object* animation) {
    if (!animation) co_return;
    animation->SetActive(false);
    // The animation object stays hidden for half a second of game time and then appears, while its
    // dialog is already up.
    co_await eng::WaitGameSeconds(0.5f);
    animation->SetActive(true);
}

void FailedConfirmPanel::UseContinueShuffle() {
    DiamondConfirm::Open(
        ContinueShufflePrice,
        [this] {
            // Hidden only in the callback, so opening the confirmation leaves the failure dialog
            // in place behind it.
            Hide(checkmateDialog);
            if (gameController) gameController->ContinueShuffleAction();
        },
        DiamondConfirm::AddType::ContinueShuffle);
}

void FailedConfirmPanel::UseContinueTime(int id) {
    // Id 1 buys 10 seconds for 5 diamonds and id 2 buys 30 seconds for 10; other ids open nothing.
    if (id != 1 && id != 2) return;
    const int price = id == 1 ? ContinueTime1Price : ContinueTime2Price;
    const int seconds = id == 1 ? ContinueTime1 : ContinueTime2;
    DiamondConfirm::Open(
        price,
        [this, id, seconds] {
            Hide(timeOutDialog);
            if (gameController) gameController->ContinueTimeAction(id, static_cast<float>(seconds));
        },
        DiamondConfirm::AddType::ContinueTime);
}

void FailedConfirmPanel::OpenConfirm() {
    if (confirmDialog) confirmDialog->SetActive(true);
}

void FailedConfirmPanel::ClickGiveUp() {
    // Both flags must be read before the dialogs are hidden. Afterwards they would be false, and
    // GameOver could not tell which failure ended the stage.
    const bool checkmate = Shown(checkmateDialog);
    const bool timeover = Shown(timeOutDialog);
    Hide(checkmateDialog);
    Hide(timeOutDialog);
    Hide(confirmDialog);
    if (gameController) gameController->GameOver(checkmate, timeover);
}

void FailedConfirmPanel::CloseCheckmate() {
    Hide(checkmateDialog);
}
