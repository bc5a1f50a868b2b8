/*
 * Asks the player for a rating through four windows that Create builds and wires. CheckOpen counts
 * results and opens the top window once the count reaches the next due value. From there Yes leads
 * to the store window, and No to the comment window and then the closing one. Counts and marks are
 * kept in RateDialogSettings, not in this component, so they are shared by every dialog built.
 */
#include "screens/RateDialog.h"

#include "engine/core/Object.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/FeedBackManager.h"
#include "online/User.h"
#include "save/SaveData.h"
#include "screens/RateDialogSettings.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};

// Takes no message label from Widgets::Dialog and adds its own, which gets its text by key and
// wraps within 540 units.
DialogOpenClose* Window(const char* name, eng::Object* canvas, const char* messageKey) {
    DialogOpenClose* dialog = Widgets::Dialog(name, canvas, {620.f, 520.f}, nullptr);
    Widgets::KeyLabel("Message", Widgets::Frame(dialog), messageKey, Middle, {0.f, 110.f}, {540.f, 160.f},
                      32.f)
        ->wrap = true;
    return dialog;
}

eng::Object* Choice(DialogOpenClose* dialog, const char* name, const char* sprite, const char* key, float x,
                    eng::Action click) {
    return Widgets::BarButton(name, Widgets::Frame(dialog), sprite, key, {x, -150.f}, {240.f, 96.f},
                              std::move(click))
        ->object();
}

}  // namespace

RateDialog* RateDialog::Create(eng::Object* canvas) {
    eng::Object* holder = eng::Object::Create("RateDialog", canvas);
    auto* rate = holder->AddComponent<RateDialog>();
    rate->topWindow = Window("RateTopWindow", canvas, "t89");
    Choice(rate->topWindow, "Yes", "ButtonGreen", "t6", 135.f, [rate] { rate->DialogPositive1(); });
    Choice(rate->topWindow, "No", "ButtonBlue", "t7", -135.f, [rate] { rate->Dialognegative1(); });

    rate->inputWindow = Window("RateInputWindow", canvas, "t90");
    eng::Image* box = Widgets::Sliced("InputField", Widgets::Frame(rate->inputWindow), "PanelInset", Middle,
                                      {0.f, 0.f}, {520.f, 140.f}, glm::vec4(28.f));
    // The box is the input field's target graphic, so it has to receive taps itself.
    box->raycastTarget = true;
    box->minimumHitSize = glm::vec2(Widgets::MinTouch);
    eng::Text* typed = Widgets::Label("Text", box->object(), "", Middle, {}, {490.f, 120.f}, 28.f);
    typed->wrap = true;
    rate->inputField = box->object()->AddComponent<eng::InputField>();
    rate->inputField->textComponent = typed;
    rate->inputField->targetGraphic = box;
    rate->inputField->SetMultiLine(true);
    // Holds the typed text to the length set for the comments that DialogPositive2 sends.
    rate->inputField->SetCharacterLimit(Orrin::FeedBackManager::MaxCommentLength);
    Choice(rate->inputWindow, "Send", "ButtonGreen", "t107", 0.f, [rate] { rate->DialogPositive2(); });

    rate->finishWindow = Window("RateFinishWindow", canvas, "t91");
    DialogOpenClose* finish = rate->finishWindow;
    Choice(finish, "Close", "ButtonBlue", "t5", 0.f, [finish] { finish->Close(); });

    rate->rateWindow = Window("RateStoreWindow", canvas, "t92");
    // This button comes with the frame from Widgets::Dialog. Its listener leaves the opened mark
    // set, so closing this way does not ask for another round as Later does.
    Widgets::Frame(rate->rateWindow)
        ->Find("CloseButton")
        ->GetComponent<eng::Button>()
        ->onClick.AddListener([rate] { rate->RateNegative(); });
    Choice(rate->rateWindow, "Review", "ButtonGreen", "t103", 135.f, [rate] { rate->RatePositive(); });
    Choice(rate->rateWindow, "Later", "ButtonBlue", "t102", -135.f, [rate] { rate->RateNeutral(); });
    return rate;
}

// Returns true only when the question is due now. The count rises after the early checks, so a
// result they turn away is not counted.
bool RateDialog::CheckOpen(int result) {
    const std::optional<Orrin::GeneralDto>& settings = RateDialogSettings::generalDto();
    if (!settings) return false;
    // With int2 at 0 every result counts; with any other value only result 0 does.
    if (result != 0 && settings->int2 != 0) return false;
    if (RateDialogSettings::rateFlg || RateDialogSettings::IsOpened()) return false;
    // A negative value means no due count is set yet, so int1 becomes the first. With int1 at 3
    // and a count starting at 0, two calls return false at 1 and 2, and the third reaches 3 and
    // opens.
    if (RateDialogSettings::NextOpen() < 0) RateDialogSettings::SetNextOpen(settings->int1);
    RateDialogSettings::SetResultCount(RateDialogSettings::ResultCount() + 1);
    if (RateDialogSettings::ResultCount() < RateDialogSettings::NextOpen()) return false;
    if (topWindow) topWindow->Open();
    // Either mark alone stops later calls. RateNeutral clears the opened mark but leaves this one
    // as it is.
    RateDialogSettings::rateFlg = true;
    RateDialogSettings::SetIsOpened(true);
    return true;
}

void RateDialog::DialogPositive1() {
    if (topWindow) topWindow->Close();
    OpenRate();
}

void RateDialog::OpenRate() {
    // Without fetched settings the store window stays shut, and Yes just closes the top window.
    if (RateDialogSettings::generalDto() && rateWindow) rateWindow->Open();
}

void RateDialog::Dialognegative1() {
    if (topWindow) topWindow->Close();
    if (inputWindow) inputWindow->Open();
}

void RateDialog::DialogPositive2() {
    // An empty comment leaves the window open, so the player can still type one.
    if (!inputField || inputField->text().empty()) return;
    if (inputWindow) inputWindow->Close();
    if (finishWindow) finishWindow->Open();
    // Sent without callbacks, so the closing window above does not wait for the outcome. A player
    // without a stored id is sent as an empty string.
    Orrin::FeedBackManager::Send(Orrin::User::GenerateId().value_or(""), 0, inputField->text(),
                                 eng::Services().device->AppVersion(), nullptr, nullptr);
}

void RateDialog::RatePositive() {
    if (rateWindow) rateWindow->Close();
    eng::Services().links->Open(SaveData::MarketURL);
}

void RateDialog::RateNegative() {
    if (rateWindow) rateWindow->Close();
}

void RateDialog::RateNeutral() {
    // Puts the question off: the opened mark goes and the due count moves on by int3. With
    // NextOpen at 3 and int3 at 5 it becomes 8, five counted results after the third. Without
    // settings the due count stays where it is.
    RateDialogSettings::SetIsOpened(false);
    const int wait = RateDialogSettings::generalDto() ? RateDialogSettings::generalDto()->int3 : 0;
    RateDialogSettings::SetNextOpen(RateDialogSettings::NextOpen() + wait);
    if (rateWindow) rateWindow->Close();
}
