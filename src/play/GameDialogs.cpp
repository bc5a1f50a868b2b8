/*
 * Assembles the result and pause dialogs widget by widget and stores the pieces that change later
 * in the controller's parts. The helpers at the top each make one child object; BuildResult hands
 * titles, stars, buttons and banners to game.result, while BuildPause hangs a PauseDialog
 * component on a ready-made message dialog. Success and failure parts are built together and kept
 * in separate fields, so one dialog serves both outcomes. Taps run from a button's listener into
 * game.result or the pause dialog through captured raw pointers, which must stay valid as long as
 * the buttons do.
 */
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

// The sprite is a bare name under Art/UI/. An empty labelKey gives a picture-only button, as for
// the close and arrow buttons. The object is returned rather than the Button component, so callers
// can add children to it or fetch the component themselves.
eng::Object* Button(const std::string& name, eng::Object* parent, const std::string& sprite,
                    const std::string& labelKey, glm::vec2 offset, glm::vec2 size,
                    std::function<void()> click) {
    eng::Object* button = Widgets::Centred(name, parent, size, offset);
    Widgets::AddImage(button, "Art/UI/" + sprite);
    button->AddComponent<eng::Button>()->onClick.AddListener(std::move(click));
    Widgets::Tappable(button, labelKey);
    if (!labelKey.empty()) Widgets::ButtonLabel(button, labelKey, 30.f);
    return button;
}

// For text written at run time, such as the stage number and the score: it starts without content
// and has no localization key. With wrapping off, a long value stays on one line.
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
    // Placed relative to the dialog and not the frame, 330 above the centre, near the frame's top
    // edge at 380.
    eng::Object* banner = Widgets::Centred(name, parent, {460.f, 120.f}, {0.f, 330.f});
    Widgets::AddImage(banner, "Art/UI/PanelInset");
    Widgets::AddLocalizedText(Widgets::Stretched("Text", banner), key, 60.f);
    banner->AddComponent<TimedShow>()->holdTime = 1.2f;
    // Hidden from the start, so building the dialog does not already show the banner.
    banner->SetActive(false);
    return banner;
}

}  // namespace

void GameDialogs::BuildResult(GameController& game, eng::Object* canvas) {
    // The click handlers copy this pointer, so they stay usable after the function returns,
    // provided the controller still exists.
    GameController* g = &game;
    eng::Object* dialog = Widgets::Stretched("ResultDialog", canvas);
    game.result.resultDialog = dialog;

    // Offsets of the frame's children count from its centre, so its edges lie at 310 to the sides
    // and 380 up and down.
    eng::Object* frame = Widgets::Centred("Frame", dialog, {620.f, 760.f});
    game.result.resultFrameImage = Widgets::AddImage(frame, "Art/UI/ResultFrameClear");
    // Sliced keeps the border strips at their own size while the middle stretches, so the corners
    // are not distorted at 620 by 760.
    game.result.resultFrameImage->type = eng::Image::Type::Sliced;
    game.result.resultFrameImage->border = {64.f, 68.f, 64.f, 60.f};
    // Both frame pictures are kept by path because the one image above is shared by the two
    // outcomes; it starts with the clear one.
    game.result.resultClearSprite = "Art/UI/ResultFrameClear";
    game.result.resultFailedSprite = "Art/UI/ResultFrameFailed";

    // The two titles lie on the same spot. Sorting them into a success and a failure list lets one
    // be shown while the other is hidden; with both active they would overlap.
    game.result.resultSuccessObjects.push_back(Heading("ClearTitle", frame, "t77", {0.f, 300.f}));
    game.result.resultFialedObjects.push_back(Heading("FailedTitle", frame, "t78", {0.f, 300.f}));
    game.result.resultStageNumberText = Label("StageNumberText", frame, {0.f, 220.f}, {520.f, 60.f}, 40.f);

    // Slots are 120 wide with centres 150 apart, which leaves a gap of 30 between neighbours.
    const float starX[3] = {-150.f, 0.f, 150.f};
    eng::Object* stars[3];
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        eng::Object* slot = Widgets::Centred("StarSlot" + n, frame, {120.f, 120.f}, {starX[i], 90.f});
        Widgets::AddImage(slot, "Art/UI/StarLost");
        // The won star is a child of its slot with the same size, so activating it covers the
        // lost-star picture exactly. All three start hidden, and the result turns on the ones that
        // were earned.
        stars[i] = Widgets::Centred("ResultStar" + n, slot, {120.f, 120.f});
        Widgets::AddImage(stars[i], "Art/UI/StarHeld");
        stars[i]->SetActive(false);
    }
    game.result.resultStar1 = stars[0];
    game.result.resultStar2 = stars[1];
    game.result.resultStar3 = stars[2];
    // The empty slots show on a failed stage too: the three stars it was played for, none of them won.

    eng::Object* timeLabel = Widgets::Centred("TimeLeftLabel", frame, {300.f, 50.f}, {-80.f, -30.f});
    Widgets::AddLocalizedText(timeLabel, "t82", 32.f);
    game.result.resultScoreText = Label("ScoreText", frame, {140.f, -30.f}, {160.f, 60.f}, 44.f);

    // Button offsets here count from the group's centre: the next button at 70 in a group at -220
    // ends up at -150 in the frame.
    eng::Object* success = Widgets::Centred("SuccessButtons", frame, {600.f, 260.f}, {0.f, -220.f});
    Button("NextButton", success, "ButtonGreen", "t79", {0.f, 70.f}, {300.f, 96.f},
           [g] { g->result.NextButton(); });
    Button("RetryButton", success, "ButtonBlue", "t80", {-145.f, -50.f}, {270.f, 96.f},
           [g] { g->result.ResetButton(); });
    Button("StageSelectButton", success, "ButtonOrange", "t81", {145.f, -50.f}, {270.f, 96.f},
           [g] { g->result.TitleButton(); });
    // Lies over the next-stage button (a sibling drawn after it, so it takes the tap) when there is no
    // next stage to go to.
    eng::Object* guard = Widgets::Centred("NextGuard", success, {300.f, 96.f}, {0.f, 70.f});
    // Slightly transparent, so the covered button still shows through faintly. It has the same
    // size and offset as the next button; if one of them moves, the other must follow.
    Widgets::AddImage(guard, "Art/UI/ButtonGrey", {1.f, 1.f, 1.f, 0.85f});
    guard->SetActive(false);
    game.result.resultNextGuard = guard;
    game.result.resultSuccessButtonParent = success;

    // Takes the same place as the success group, so only one group may be active at a time. Its
    // first row is also at -220 + 70 = -150, which lets the video button beside it serve both
    // groups.
    eng::Object* failed = Widgets::Centred("FailedButtons", frame, {600.f, 260.f}, {0.f, -220.f});
    Button("RetryButton", failed, "ButtonBlue", "t80", {0.f, 70.f}, {300.f, 96.f},
           [g] { g->result.ResetButton(); });
    Button("StageSelectButton", failed, "ButtonOrange", "t81", {0.f, -50.f}, {300.f, 96.f},
           [g] { g->result.TitleButton(); });
    game.result.resultFailedButtonParent = failed;

    // Beside the first row of either group: play again for a watched video, without a life.
    eng::Object* retryAd = Button("RetryAdButton", frame, "ButtonVideo", "", {232.f, -150.f}, {96.f, 96.f},
                                  [g] { g->result.RetryAdButton(); });
    // The caption hangs below the button: the 96-high button ends at -48, and the 26-high text
    // spans -49 to -75.
    eng::Object* retryAdText = Widgets::Centred("RetryAdText", retryAd, {140.f, 26.f}, {0.f, -62.f});
    Widgets::AddLocalizedText(retryAdText, "t80", 20.f)->color = {0.25f, 0.18f, 0.12f, 1.f};
    game.result.resultRetryAdButton = retryAd->GetComponent<eng::Button>();

    // Sits in the frame's top right corner: 270 + 40 = 310 and 340 + 40 = 380. It calls the same
    // handler as the arrow button on the canvas.
    game.result.resultCloseButton = Button("CloseButton", frame, "ButtonClose", "", {270.f, 340.f},
                                           {80.f, 80.f}, [g] { g->result.ResultDialogSlideButton(); });
    // Children of the dialog added after the frame, so they are drawn over it.
    game.result.resultClearAnimation = Banner("ClearAnimation", dialog, "t77");
    game.result.resultFailedAnimation = Banner("FailedAnimation", dialog, "t78");
    dialog->SetActive(false);

    // Outside the dialog, so it stays when the dialog is slid away to show the board.
    game.result.resultDialogSlideButton =
        Button("ResultDialogSlideButton", canvas, "ButtonArrowLeft", "", {0.f, -560.f}, {96.f, 96.f},
               [g] { g->result.ResultDialogSlideButton(); });
    game.result.resultDialogSlideButton->SetActive(false);
}

void GameDialogs::BuildPause(GameController& game, eng::Object* canvas) {
    DialogOpenClose* window = Widgets::MessageDialog("PauseDialog", canvas, "t83");
    // The title stands above the buttons, at the top of the frame.
    eng::Object* title = Widgets::Frame(window)->Find("Message");
    // The message dialog's own text is reused as the title. It is found by its name, so renaming
    // that child in Widgets would break this lookup.
    title->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0.f, 140.f});
    title->GetComponent<eng::RectTransform>()->SetSizeDelta({520.f, 90.f});
    title->GetComponent<eng::Text>()->fontSize = 44.f;
    auto* pause = window->object()->AddComponent<PauseDialog>();
    pause->window = window;
    pause->gameController = &game;
    // DialogButton takes no click handler, so this attaches one to the Button component of the
    // object it returns.
    auto bind = [](eng::Object* button, std::function<void()> click) {
        button->GetComponent<eng::Button>()->onClick.AddListener(std::move(click));
    };
    // Resume needs nothing beyond closing the window, so it captures the window; help and quit go
    // through the PauseDialog component.
    bind(Widgets::DialogButton(window, "ResumeButton", "t84", {0.f, 20.f}), [window] { window->Close(); });
    bind(Widgets::DialogButton(window, "HelpButton", "t85", {-130.f, -110.f}),
         [pause] { pause->ClickHelp(); });
    bind(Widgets::DialogButton(window, "QuitButton", "t86", {130.f, -110.f}),
         [pause] { pause->ClickQuit(); });
    // The controller's pointer is null until here, so it is filled once the dialog is complete.
    game.pauseDialog = pause;
}
