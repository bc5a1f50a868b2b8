#include "play/GameDialogs.h"

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "play/PauseDialog.h"
#include "play/TimedShow.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Widgets.h"

namespace {

eng::Object* Button(const std::string& name, eng::Object* parent, const std::string& sprite,
                    const std::string& labelKey, glm::vec2 offset, glm::vec2 size,
                    std::function<void()> click) {
    eng::Object* button = Widgets::Centred(name, parent, size, offset);
    Widgets::AddImage(button, "Art/UI/" + sprite);
    button->AddComponent<eng::Button>()->onClick.AddListener(std::move(click));
    if (!labelKey.empty()) {
        eng::Object* label = Widgets::Stretched("Label", button);
        Widgets::AddLocalizedText(label, labelKey, 30.f)->color = glm::vec4(1.f);
    }
    return button;
}

eng::Text* Label(const std::string& name, eng::Object* parent, glm::vec2 offset, glm::vec2 size,
                 float fontSize) {
    eng::Object* element = Widgets::Centred(name, parent, size, offset);
    auto* text = element->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->color = {0.25f, 0.18f, 0.12f, 1.f};
    return text;
}

eng::Object* Heading(const std::string& name, eng::Object* parent, const std::string& key, glm::vec2 offset) {
    eng::Object* element = Widgets::Centred(name, parent, {520.f, 90.f}, offset);
    Widgets::AddLocalizedText(element, key, 56.f);
    return element;
}

// A short pop of a banner once the dialog is up.
eng::Object* Banner(const std::string& name, eng::Object* parent, const std::string& key) {
    eng::Object* banner = Widgets::Centred(name, parent, {460.f, 120.f}, {0.f, 330.f});
    Widgets::AddImage(banner, "Art/UI/PanelInset");
    Widgets::AddLocalizedText(Widgets::Stretched("Text", banner), key, 60.f);
    banner->AddComponent<TimedShow>()->holdTime = 1.2f;
    banner->SetActive(false);
    return banner;
}

}  // namespace

void GameDialogs::BuildResult(GameController& game, eng::Object* canvas) {
    GameController* g = &game;
    eng::Object* dialog = Widgets::Stretched("ResultDialog", canvas);
    game.resultDialog = dialog;

    eng::Object* frame = Widgets::Centred("Frame", dialog, {620.f, 760.f});
    game.resultFrameImage = Widgets::AddImage(frame, "Art/UI/ResultFrameClear");
    game.resultFrameImage->type = eng::Image::Type::Sliced;
    game.resultFrameImage->border = {64.f, 68.f, 64.f, 60.f};
    game.resultClearSprite = "Art/UI/ResultFrameClear";
    game.resultFailedSprite = "Art/UI/ResultFrameFailed";

    game.resultSuccessObjects.push_back(Heading("ClearTitle", frame, "t77", {0.f, 300.f}));
    game.resultFialedObjects.push_back(Heading("FailedTitle", frame, "t78", {0.f, 300.f}));
    game.resultStageNumberText = Label("StageNumberText", frame, {0.f, 220.f}, {520.f, 60.f}, 40.f);

    const float starX[3] = {-150.f, 0.f, 150.f};
    eng::Object* stars[3];
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        eng::Object* slot = Widgets::Centred("StarSlot" + n, frame, {120.f, 120.f}, {starX[i], 90.f});
        Widgets::AddImage(slot, "Art/UI/StarLost");
        stars[i] = Widgets::Centred("ResultStar" + n, slot, {120.f, 120.f});
        Widgets::AddImage(stars[i], "Art/UI/StarHeld");
        stars[i]->SetActive(false);
    }
    game.resultStar1 = stars[0];
    game.resultStar2 = stars[1];
    game.resultStar3 = stars[2];
    game.resultSuccessObjects.push_back(stars[0]->parent());
    game.resultSuccessObjects.push_back(stars[1]->parent());
    game.resultSuccessObjects.push_back(stars[2]->parent());

    eng::Object* timeLabel = Widgets::Centred("TimeLeftLabel", frame, {300.f, 50.f}, {-80.f, -30.f});
    Widgets::AddLocalizedText(timeLabel, "t82", 32.f);
    game.resultScoreText = Label("ScoreText", frame, {140.f, -30.f}, {160.f, 60.f}, 44.f);

    eng::Object* success = Widgets::Centred("SuccessButtons", frame, {600.f, 260.f}, {0.f, -220.f});
    Button("NextButton", success, "ButtonGreen", "t79", {0.f, 70.f}, {300.f, 96.f}, [g] { g->NextButton(); });
    Button("RetryButton", success, "ButtonBlue", "t80", {-145.f, -50.f}, {270.f, 96.f},
           [g] { g->ResetButton(); });
    Button("StageSelectButton", success, "ButtonOrange", "t81", {145.f, -50.f}, {270.f, 96.f},
           [g] { g->TitleButton(); });
    // Lies over the next-stage button (a sibling drawn after it, so it takes the tap) when there is no
    // next stage to go to.
    eng::Object* guard = Widgets::Centred("NextGuard", success, {300.f, 96.f}, {0.f, 70.f});
    Widgets::AddImage(guard, "Art/UI/ButtonGrey", {1.f, 1.f, 1.f, 0.85f});
    guard->SetActive(false);
    game.resultNextGuard = guard;
    game.resultSuccessButtonParent = success;

    eng::Object* failed = Widgets::Centred("FailedButtons", frame, {600.f, 260.f}, {0.f, -220.f});
    Button("RetryButton", failed, "ButtonBlue", "t80", {0.f, 70.f}, {300.f, 96.f}, [g] { g->ResetButton(); });
    Button("StageSelectButton", failed, "ButtonOrange", "t81", {0.f, -50.f}, {300.f, 96.f},
           [g] { g->TitleButton(); });
    game.resultFailedButtonParent = failed;

    game.resultCloseButton = Button("CloseButton", frame, "ButtonClose", "", {270.f, 340.f}, {80.f, 80.f},
                                    [g] { g->ResultDialogSlideButton(); });
    game.resultClearAnimation = Banner("ClearAnimation", dialog, "t77");
    game.resultFailedAnimation = Banner("FailedAnimation", dialog, "t78");
    dialog->SetActive(false);

    // Outside the dialog, so it stays when the dialog is slid away to show the board.
    game.resultDialogSlideButton = Button("ResultDialogSlideButton", canvas, "ButtonArrowLeft", "",
                                          {0.f, -560.f}, {96.f, 96.f}, [g] { g->ResultDialogSlideButton(); });
    game.resultDialogSlideButton->SetActive(false);
}

void GameDialogs::BuildPause(GameController& game, eng::Object* canvas) {
    DialogOpenClose* window = Widgets::MessageDialog("PauseDialog", canvas, "t83");
    auto* pause = window->object()->AddComponent<PauseDialog>();
    pause->window = window;
    pause->gameController = &game;
    auto bind = [](eng::Object* button, std::function<void()> click) {
        button->GetComponent<eng::Button>()->onClick.AddListener(std::move(click));
    };
    bind(Widgets::DialogButton(window, "ResumeButton", "t84", {0.f, 20.f}), [window] { window->Close(); });
    bind(Widgets::DialogButton(window, "HelpButton", "t85", {-130.f, -110.f}),
         [pause] { pause->ClickHelp(); });
    bind(Widgets::DialogButton(window, "QuitButton", "t86", {130.f, -110.f}),
         [pause] { pause->ClickQuit(); });
    game.pauseDialog = pause;
}
