/*
 * Builds the stage select scene in code: the manager's object, a main canvas and a dialog canvas
 * drawn above it. Build hands the manager to helpers that create the widgets and store references
 * on it, and the manager's routines later work through those references. Button handlers capture
 * plain pointers to the manager or to a dialog, which ties the objects' lifetimes together. The
 * order matters where something is captured: the dialogs must exist before the settings button and
 * the final stage button factory are made.
 */
#include "screens/StageSelectScene.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progress/DiamondConfirm.h"
#include "progress/GiftWinodw.h"
#include "progress/Header.h"
#include "progress/LifeManager.h"
#include "screens/LoadScene.h"
#include "screens/SettingManager.h"
#include "screens/StageLockWindow.h"
#include "screens/StageNode.h"
#include "screens/StageSelectManager.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/SafeAreaFit.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};

void BuildBackground(StageSelectManager& manager, eng::Object* canvas) {
    eng::Image* background = Widgets::Picture("Background", canvas, "BackgroundStageSelect", Middle, {}, {});
    background->rectTransform()->Stretch();
    // The rabbits are placed relative to this area, and the manager takes the length of a run and
    // the range of heights from its size.
    eng::Object* area = Widgets::Element("AnimationContent", canvas, Middle, {0.f, -60.f}, {720.f, 900.f});
    manager.animationContet = area->GetComponent<eng::RectTransform>();
    const char* pictures[2] = {"RabbitRun1", "RabbitRun2"};
    const char* names[2] = {"rabbitAnimation1Image", "rabbitAnimation2Image"};
    for (int i = 0; i < 2; ++i) {
        // The pictures begin just outside opposite edges: 720 / 2 + 200 / 2 = 460. The manager
        // reads the sign of x to pick the starting side, so the first rabbit sets off from the
        // left and the second from the right.
        eng::Image* rabbit = Widgets::Picture(names[i], area, pictures[i], Middle,
                                              {i == 0 ? -460.f : 460.f, 0.f}, {200.f, 150.f});
        (i == 0 ? manager.rabbitAnimation1Image : manager.rabbitAnimation2Image) = rabbit;
    }
}

void BuildPageBar(StageSelectManager& manager, eng::Object* canvas) {
    const glm::vec2 top{0.5f, 1.f};
    Widgets::Sliced("StageRange", canvas, "PanelInset", top, {0.f, -200.f}, {360.f, 76.f}, glm::vec4(28.f));
    manager.stageRangeText =
        Widgets::Label("StageRangeText", canvas, "", top, {0.f, -200.f}, {340.f, 64.f}, 36.f);
    // The arrow handlers hold this plain pointer, so the manager has to live as long as the
    // buttons.
    StageSelectManager* target = &manager;
    manager.leftButton = Widgets::SpriteButton("LeftButton", canvas, "ButtonArrowLeft", top, {-260.f, -200.f},
                                               {96.f, 96.f}, [target] { target->LeftButton(); })
                             ->object();
    manager.rightButton =
        Widgets::SpriteButton("RightButton", canvas, "ButtonArrowRight", top, {260.f, -200.f}, {96.f, 96.f},
                              [target] { target->RightButton(); })
            ->object();
}

void BuildList(StageSelectManager& manager, eng::Object* canvas) {
    // The list fills the screen between the page bar and the bottom buttons.
    eng::Image* view = Widgets::Picture("ScrollView", canvas, "", Middle, {0.f, -55.f}, {680.f, 870.f});
    // Fully transparent, yet still a raycast target, so a drag that begins between two buttons
    // reaches the list.
    view->color = {1.f, 1.f, 1.f, 0.f};
    view->raycastTarget = true;
    view->object()->AddComponent<eng::RectMask>();
    auto* scroll = view->object()->AddComponent<eng::ScrollRect>();
    eng::Object* content = eng::Object::Create("Content", view->object());
    auto* contentRect = content->AddComponent<eng::RectTransform>();
    // Room for a full page with a margin at both ends: 2 * 25.9 + 20 * 104 = 2131.8. The manager
    // spaces the buttons with the same two values, so changing them after this point would leave
    // the height wrong.
    const float height = manager.scrollInter * 2.f + manager.interbal * StageSelectManager::SplitNumber;
    // Anchored and pivoted at the top edge, so button positions count downwards from there.
    contentRect->SetAnchoring({{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, height}});
    scroll->content = contentRect;
    manager.scrollRect = scroll;
    manager.stageNodeFactory = [](eng::Object* parent) { return StageNode::Create(parent); };
    // The template is made directly and not through the factory. The manager takes its parent for
    // the page's buttons and hides it when a page is filled.
    manager.stageNodePrefab = StageNode::Create(content)->object();
    manager.stageNodePrefab->SetName("StageNodePrefab");
}

void BuildBottom(StageSelectManager& manager, eng::Object* canvas) {
    StageSelectManager* target = &manager;
    eng::Button* home = Widgets::SpriteButton("HomeButton", canvas, "ButtonHome", {0.5f, 0.f}, {-280.f, 75.f},
                                              {104.f, 104.f}, [target] { target->Home(); });
    (void)home;
}

}  // namespace

void StageSelectScene::Build() {
    eng::Object* root = eng::Object::Create("StageSelectManager");
    // The component exists before its references are filled in, so its Start may run only after
    // Build is done.
    auto* manager = root->AddComponent<StageSelectManager>();

    eng::Object* canvas = eng::Object::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<SafeAreaFit>();
    BuildBackground(*manager, canvas);
    BuildPageBar(*manager, canvas);
    BuildList(*manager, canvas);
    BuildBottom(*manager, canvas);
    Header::Create(canvas);

    eng::Object* dialogs = eng::Object::Create("Dialog Canvas");
    dialogs->AddComponent<eng::Canvas>()->sortingOrder = 10;
    // Created ahead of the factory below, which passes this window to each button.
    StageLockWindow* lockWindow = StageLockWindow::Create(dialogs);
    LifeManager::Create(dialogs);
    DiamondConfirm::Create(dialogs);
    SettingManager* settings = SettingManager::Create(dialogs);
    eng::Button* settingButton =
        Widgets::SpriteButton("SettingButton", canvas, "ButtonSettings", {0.5f, 0.f}, {280.f, 75.f},
                              {104.f, 104.f}, [settings] { settings->Open(); });
    // The settings' present button opens the same box as on the title, badges included.
    eng::Ref<GiftWinodw> presents(GiftWinodw::Create(dialogs));
    presents->newLabel2 = GiftWinodw::Badge(settingButton->object());
    // The second badge hangs on a child found by its path, so renaming the frame or the button in
    // the settings window has to be followed here.
    presents->newLabel3 = GiftWinodw::Badge(settings->window->object()->Find("Frame/PresentButton"));
    settings->openPresent = [presents] {
        if (presents) presents->Open();
    };
    // Replaces the factory set in BuildList. No button has been made through that one yet, so the
    // page's buttons all receive the lock window.
    manager->stageNodeFactory = [lockWindow](eng::Object* parent) {
        StageNode* node = StageNode::Create(parent);
        node->stageLockWindow = lockWindow;
        return node;
    };

    // Blocks every tap while a lock opens.
    eng::Image* blocker = Widgets::Picture("UICollider", dialogs, "", Middle, {}, {});
    blocker->rectTransform()->Stretch();
    // Not drawn but still hit by taps. It starts inactive, SetUICollider switches it, and while it
    // is active the manager also ignores the back key.
    blocker->drawn = false;
    blocker->raycastTarget = true;
    blocker->object()->SetActive(false);
    manager->uiColliderObject = blocker->object();

    // Over every dialog: the waiting overlay of the server calls made from the settings.
    LoadScene::BuildLoadingPanel(dialogs);
}
