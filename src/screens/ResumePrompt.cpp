/*
 * Asks about a kept stage in one dialog and passes the answer to StageResume. Offer stores the
 * kept snapshot and clears the answer flags; both button handlers then act on that snapshot and do
 * nothing without one. The first answer wins, since each handler checks and sets the same flag
 * before acting.
 */
#include "screens/ResumePrompt.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "play/StageResume.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Localization.h"
#include "uikit/SceneChange.h"
#include "uikit/SceneName.h"
#include "uikit/TextFormat.h"
#include "uikit/Widgets.h"

ResumePrompt* ResumePrompt::Create(eng::Object* canvas) {
    eng::Object* holder = Widgets::Stretched("ResumePrompt", canvas);
    auto* prompt = holder->AddComponent<ResumePrompt>();
    DialogOpenClose* dialog = Widgets::MessageDialog("Dialog", holder, "");
    prompt->dialog = dialog;
    eng::Object* giveUp = Widgets::DialogButton(dialog, "GiveUpButton", "ResumeGiveUp", {-140.f, -130.f});
    giveUp->GetComponent<eng::Button>()->onClick.AddListener([prompt] { prompt->GiveUpButton(); });
    eng::Object* resume = Widgets::DialogButton(dialog, "ContinueButton", "ResumeContinue", {140.f, -130.f});
    resume->GetComponent<eng::Button>()->onClick.AddListener([prompt] { prompt->ContinueButton(); });
    return prompt;
}

bool ResumePrompt::Offer() {
    kept = StageResume::Kept();
    // This return comes before the flags are reset, so they keep the values of the previous
    // showing.
    if (!kept || !dialog) return false;
    answered = false;
    continuing = false;
    auto* message = dialog->object()->Find("Frame/Message")->GetComponent<eng::Text>();
    message->text = TextFormat::Apply(Localization::GetText("ResumeQuestion"), {std::to_string(kept->stage)});
    dialog->Open();
    return true;
}

void ResumePrompt::ContinueButton() {
    if (answered || !kept) return;
    answered = true;
    continuing = true;
    StageResume::Continue(*kept);
    // Set before the fade is requested, so the number is in place when the Game scene starts.
    GameController::SetStageNumber(kept->stage);
    dialog->Close();
    SceneChange::FadeInOut(SceneName::ToString(SceneName::Name::Game));
}

void ResumePrompt::GiveUpButton() {
    if (answered || !kept) return;
    answered = true;
    StageResume::GiveUp(*kept);
    // Dropped only after StageResume has used it.
    kept.reset();
    dialog->Close();
}
