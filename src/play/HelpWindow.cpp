/*
 * Shows one picture page at a time in a single window with two modes. CheckTutorial opens it at a
 * stage's page with only an OK button, while OpenPause opens it at page 1 with paging and a close
 * button. Both set the page first and then call Initialize, which redraws the picture, the counter
 * and the arrows from it. Which mode is on is not stored separately: the OK button's active state
 * tells it.
 */
#include "play/HelpWindow.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Widgets.h"

// Pairs of stage and page. The pages do not follow stage order: stage 21 opens page 9 and stage 36
// page 7.
const std::vector<HelpWindow::TutorialData> HelpWindow::tutorialList = {
    {1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}, {8, 6}, {21, 9}, {36, 7}, {52, 8}};

namespace {

const glm::vec2 Middle{0.5f, 0.5f};

std::vector<std::string> Pages(const std::string& language) {
    std::vector<std::string> pages;
    for (int i = 1; i <= HelpWindow::PageCount; ++i)
        pages.push_back("Art/Help/" + language + "/Help" + std::to_string(i));
    return pages;
}

}  // namespace

HelpWindow* HelpWindow::Create(eng::Object* canvas, GameController& game) {
    DialogOpenClose* dialog = Widgets::Dialog("HelpWindow", canvas, {660.f, 1000.f});
    auto* help = dialog->object()->AddComponent<HelpWindow>();
    help->gameController = &game;
    help->dialog = dialog;
    help->helpSpritesJp = Pages("Japanese");
    help->helpSpritesKr = Pages("Korean");
    eng::Object* frame = Widgets::Frame(dialog);
    help->closeButton = frame->Find("CloseButton");
    help->helpImage = Widgets::Picture("HelpImage", frame, "", Middle, {0.f, 60.f}, {580.f, 720.f});
    // The OK button and the page row share the place at -400, so each opening method shows one and
    // hides the other.
    help->okButton =
        Widgets::BarButton("OKButton", frame, "ButtonGreen", "t3", {0.f, -400.f}, {300.f, 96.f}, [help] {
            help->ClickOK();
        })->object();
    help->pageObject = Widgets::Element("Page", frame, Middle, {0.f, -400.f}, {600.f, 100.f});
    help->leftPageButton =
        Widgets::SpriteButton("LeftPageButton", help->pageObject, "ButtonArrowLeft", Middle, {-200.f, 0.f},
                              {96.f, 96.f}, [help] { help->ClickPage(-1); })
            ->object();
    help->rightPageButton =
        Widgets::SpriteButton("RightPageButton", help->pageObject, "ButtonArrowRight", Middle, {200.f, 0.f},
                              {96.f, 96.f}, [help] { help->ClickPage(1); })
            ->object();
    help->pageText = Widgets::Label("PageText", help->pageObject, "", Middle, {}, {200.f, 70.f}, 40.f);
    eng::Text* debug = Widgets::Label("Debug", frame, "DEBUG", {0.5f, 1.f}, {0.f, -40.f}, {300.f, 50.f}, 30.f,
                                      {0.8f, 0.1f, 0.1f, 1.f});
    help->debugObjects.push_back(debug->object());
    return help;
}

const std::vector<std::string>& HelpWindow::helpSprites() const {
    // Read on each call, so a changed language takes effect at the next redraw. Value 1 picks
    // Korean, any other Japanese.
    return SaveData::Language() == 1 ? helpSpritesKr : helpSpritesJp;
}

bool HelpWindow::CheckTutorial(int stageId) {
    auto entry = std::find_if(tutorialList.begin(), tutorialList.end(),
                              [stageId](const TutorialData& data) { return data.stageId == stageId; });
    // One star is enough to stop the page for good; a stage that was failed or never cleared still
    // shows it.
    if (entry == tutorialList.end() || SaveData::GetStar(stageId) > 0) return false;
    if (okButton) okButton->SetActive(true);
    if (closeButton) closeButton->SetActive(false);
    if (pageObject) pageObject->SetActive(false);
    for (eng::Object* object : debugObjects) object->SetActive(false);
    page = entry->page;
    Initialize();
    if (dialog) dialog->Open();
    return true;
}

void HelpWindow::OpenPause() {
    if (okButton) okButton->SetActive(false);
    if (closeButton) closeButton->SetActive(true);
    if (pageObject) pageObject->SetActive(true);
    for (eng::Object* object : debugObjects) object->SetActive(GameController::DebugMode);
    page = 1;
    Initialize();
    if (dialog) dialog->Open();
}

// The active OK button is what tells a tutorial from the paged help, which hides it.
bool HelpWindow::IsTutorialOpen() const {
    return dialog && dialog->object()->activeSelf() && okButton && okButton->activeSelf();
}

void HelpWindow::Initialize() {
    const std::vector<std::string>& sprites = helpSprites();
    const int count = static_cast<int>(sprites.size());
    // Outside 1 to count, the last picture and arrows stay as they were.
    if (page < 1 || page > count) return;
    if (helpImage) helpImage->sprite = sprites[static_cast<size_t>(page - 1)];
    if (pageText) pageText->text = std::to_string(page) + "/" + std::to_string(count);
    if (leftPageButton) leftPageButton->SetActive(page > 1);
    if (rightPageButton) rightPageButton->SetActive(page < count);
}

void HelpWindow::ClickPage(int add) {
    const int next = page + add;
    // A step past either end is dropped: from page 9 of 9, adding 1 gives 10 and the page stays 9.
    if (next >= 1 && next <= static_cast<int>(helpSprites().size())) page = next;
    Initialize();
}

void HelpWindow::ClickOK() {
    // Hidden directly, before the controller is told, so IsTutorialOpen already returns false when
    // CloseTutorialHelp runs.
    if (dialog) dialog->object()->SetActive(false);
    if (gameController) gameController->CloseTutorialHelp();
}
