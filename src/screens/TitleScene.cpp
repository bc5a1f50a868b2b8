/*
 * Assembles the title scene in code and wires its parts together. The TitleManager component comes
 * first, because the builders store in it the objects its entrance routine will animate, enable or
 * wait for. Interface and rabbit go on the main canvas, while most windows go on a separate dialog
 * canvas with a higher sorting order. The order of steps matters: the daily and statistics buttons
 * look up the UI group by name, and the present badges need the settings window to exist.
 */
#include "screens/TitleScene.h"

#include "ads/AdPlaces.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/DiamondConfirm.h"
#include "progress/GiftWinodw.h"
#include "progress/LoginBonusManager.h"
#include "screens/AppInformationCheck.h"
#include "screens/DailyChallengeWindow.h"
#include "screens/ExitDialog.h"
#include "screens/IncentiveManager2.h"
#include "screens/LoadScene.h"
#include "screens/ResumePrompt.h"
#include "screens/SaveRepairNotice.h"
#include "screens/SettingManager.h"
#include "screens/StatisticsWindow.h"
#include "screens/TitleManager.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/SafeAreaFit.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};

// The zero size does not matter, since stretching makes the element follow its parent's rectangle.
eng::Object* Stretched(const std::string& name, eng::Object* parent) {
    eng::Object* element = Widgets::Element(name, parent, Middle, {}, {});
    element->GetComponent<eng::RectTransform>()->Stretch();
    return element;
}

void BuildRabbit(TitleManager& title, eng::Object* canvas) {
    eng::Image* rabbit =
        Widgets::Picture("TitleRabbit", canvas, "RabbitMascot", Middle, {0.f, -40.f}, {360.f, 440.f});
    // The picture itself must receive taps for the button added to it below.
    rabbit->raycastTarget = true;
    // Hidden until its entrance plays.
    rabbit->object()->AddComponent<eng::CanvasGroup>()->alpha = 0.f;
    // TitleStart plays the state "In" on this animator and TapRabbit cross-fades to "Tap", so the
    // controller has to provide both names.
    auto* animator = rabbit->object()->AddComponent<eng::Animator>();
    animator->SetController(eng::AnimationLibrary::LoadController("Animation/TitleRabbitAnimation"));
    title.titleAnimator = animator;
    TitleManager* target = &title;
    // The listener holds a plain pointer, so the manager must outlive the rabbit's button.
    rabbit->object()->AddComponent<eng::Button>()->onClick.AddListener([target] { target->TapRabbit(); });
}

void BuildInterface(TitleManager& title, eng::Object* canvas) {
    eng::Object* group = Stretched("UI", canvas);
    // Everything placed under this group fades and slides as one, including the daily and
    // statistics buttons added later. The rabbit stays outside it because it has its own entrance.
    title.animationGroup = group->AddComponent<eng::CanvasGroup>();
    Widgets::Picture("TitleLogo", group, "TitleLogo", {0.5f, 1.f}, {0.f, -230.f}, {600.f, 240.f});
    TitleManager* target = &title;
    eng::Button* start = Widgets::BarButton("StageSelectButton", group, "ButtonGreen", "t81", {0.f, -420.f},
                                            {440.f, 124.f}, [target] { target->StageSelectButton(); });
    // Reaches the caption through the child name "Label"; renaming that child in the widget would
    // break this line.
    start->object()->Find("Label")->GetComponent<eng::Text>()->fontSize = 44.f;
    eng::Text* debug = Widgets::Label("Debug", group, "DEBUG", {0.5f, 0.f}, {0.f, 60.f}, {300.f, 50.f}, 30.f,
                                      {0.8f, 0.1f, 0.1f, 1.f});
    title.debugObject = debug->object();
    // Off by default; TitleStart sets it from GameController::DebugMode.
    debug->object()->SetActive(false);
}

// The daily challenge's and the statistics' buttons under the start, with their windows.
void BuildDailyAndStatistics(eng::Object* canvas, eng::Object* dialogs) {
    // Depends on BuildInterface having already created the child "UI" on this canvas.
    eng::Object* group = canvas->Find("UI");
    // The windows are made before the buttons because the listeners capture their pointers.
    DailyChallengeWindow* daily = DailyChallengeWindow::Create(dialogs);
    StatisticsWindow* statistics = StatisticsWindow::Create(dialogs);
    // The two buttons share a row with a gap of 20: this one spans x -275 to 45, the next 65 to
    // 305.
    Widgets::BarButton("DailyButton", group, "ButtonOrange", "DailyTitle", {-115.f, -545.f}, {320.f, 96.f},
                       [daily] { daily->Open(); });
    Widgets::BarButton("StatisticsButton", group, "ButtonBlue", "StatsTitle", {185.f, -545.f}, {240.f, 96.f},
                       [statistics] { statistics->Open(); });
}

}  // namespace

void TitleScene::Build() {
    eng::Object* root = eng::Object::Create("TitleManager");
    auto* title = root->AddComponent<TitleManager>();
    AdPlaces::AddBanner(root);

    eng::Object* canvas = eng::Object::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<SafeAreaFit>();
    Widgets::Picture("Background", canvas, "BackgroundTitle", Middle, {}, {})->rectTransform()->Stretch();
    BuildInterface(*title, canvas);
    BuildRabbit(*title, canvas);

    // Catches every tap while the title animates in.
    eng::Image* blocker = Widgets::Picture("UICollider", canvas, "", Middle, {}, {});
    blocker->rectTransform()->Stretch();
    // Not drawn, yet still a raycast target: it stops touches without showing anything.
    blocker->drawn = false;
    blocker->raycastTarget = true;
    // Inactive until TitleStart switches it on just before the fade; the same routine switches it
    // off after the rabbit's entrance.
    blocker->object()->SetActive(false);
    title->uiColliderObject = blocker->object();

    eng::Object* dialogs = eng::Object::Create("Dialog Canvas");
    // The higher order puts this canvas above the main one, which keeps the default.
    dialogs->AddComponent<eng::Canvas>()->sortingOrder = 10;
    // Needed early: its window supplies the present button that gets a badge further down.
    SettingManager* settings = SettingManager::Create(dialogs);
    eng::Button* settingButton =
        Widgets::SpriteButton("SettingButton", canvas, "ButtonSettings", {1.f, 1.f}, {-80.f, -80.f},
                              {104.f, 104.f}, [settings] { settings->Open(); });
    ExitDialog::Create(dialogs);
    // TitleStart offers this prompt after the entrance and holds the bonus back until it is
    // answered.
    title->resumePrompt = ResumePrompt::Create(dialogs);
    BuildDailyAndStatistics(canvas, dialogs);
    // Kept as a Ref because the settings callback below outlives this function: it tests the
    // reference and does nothing if the window is gone.
    eng::Ref<GiftWinodw> presents(GiftWinodw::Create(dialogs));
    // Unreceived presents also show on the way to the box: the settings button and its present button.
    presents->newLabel2 = GiftWinodw::Badge(settingButton->object());
    // The path must match the object names inside the settings window, a Frame with a
    // PresentButton child.
    presents->newLabel3 = GiftWinodw::Badge(settings->window->object()->Find("Frame/PresentButton"));
    // Settings receives a callback instead of the present window itself, so the two are joined
    // only here.
    settings->openPresent = [presents] {
        if (presents) presents->Open();
    };

    // The daily bonus opens over the title once it is ready; its diamonds go through the diamond
    // confirmation.
    title->loginBonusManager = LoginBonusManager::Create(canvas);
    DiamondConfirm::Create(canvas);

    // The maker's prompts for the title screen (spot 1).
    IncentiveManager2::Create(dialogs, 1);

    // Over every dialog: the waiting overlay of the server calls made from the settings.
    LoadScene::BuildLoadingPanel(dialogs);

    AppInformationCheck::Build();
    SaveRepairNotice::Build();
}
