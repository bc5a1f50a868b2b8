/*
 * Creates the widgets of the takeover panel in code and stores them in the panel's public fields.
 * Build makes the main dialog first, because the tabs and the three pages go into its frame, then
 * adds the confirmation and result dialogs to the canvas itself. Small helpers give rows a common
 * layout, and listeners forward clicks and finished edits to the panel. Those listeners keep a raw
 * pointer to the panel, so it must live as long as the widgets can fire. Build appends to the
 * panel's vectors, so a second call on the same panel would double their entries.
 */
#include "screens/TakeoverPanelView.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/TakeoverPanel.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Widgets.h"

namespace {

// Anchor at the centre of the parent: positions given with it are offsets from there, with y
// growing upwards.
const glm::vec2 Middle{0.5f, 0.5f};

// Makes one input row: a sliced background that also takes the touches, a text inside it and the
// input component on the same object. The y matches that of the Caption beside it.
eng::InputField* Field(const std::string& name, eng::Object* parent, float y, eng::Action endEdit,
                       bool password) {
    eng::Image* back =
        Widgets::Sliced(name, parent, "PanelInset", Middle, {60.f, y}, {400.f, 72.f}, glm::vec4(28.f));
    back->raycastTarget = true;
    back->minimumHitSize = glm::vec2(Widgets::MinTouch);
    eng::Text* text = Widgets::Label("Text", back->object(), "", Middle, {}, {370.f, 60.f}, 32.f);
    auto* field = back->object()->AddComponent<eng::InputField>();
    // The input needs to be told which text shows its content and which image stands for it;
    // neither is found by name here.
    field->textComponent = text;
    field->targetGraphic = back;
    if (password) field->SetContentType(eng::InputContentType::Password);
    // The event delivers the edited string, but it is dropped: handlers take no argument and have
    // to read the field through the panel.
    field->onEndEdit.AddListener([endEdit = std::move(endEdit)](const std::string&) { endEdit(); });
    return field;
}

// The caption is centred at x -230 and 160 wide, so it ends at -150, 10 units before a Field's
// left edge at 60 - 200 = -140.
eng::Text* Caption(const std::string& name, eng::Object* parent, const std::string& key, float y) {
    return Widgets::KeyLabel(name, parent, key, Middle, {-230.f, y}, {160.f, 60.f}, 30.f);
}

// Wrapping is switched on because these are longer explanations, held to a box 600 wide.
eng::Text* Note(const std::string& name, eng::Object* parent, const std::string& key, float y) {
    eng::Text* text = Widgets::KeyLabel(name, parent, key, Middle, {0.f, y}, {600.f, 90.f}, 26.f);
    text->wrap = true;
    return text;
}

// The pages share one rectangle, so they cover each other unless just one is active. Contents sit
// 60 lower in the frame than their own y says: a Note at 300 lands at 240 with its top at 285,
// below the tab strip's lower edge at 350 - 45 = 305.
eng::Object* Page(const std::string& name, eng::Object* frame) {
    return Widgets::Element(name, frame, Middle, {0.f, -60.f}, {660.f, 800.f});
}

void BuildTabs(TakeoverPanel& panel, eng::Object* frame) {
    TakeoverPanel* p = &panel;
    panel.tabContent = Widgets::Element("Tabs", frame, Middle, {0.f, 350.f}, {660.f, 90.f});
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, so each tab keeps its own number after the loop. The
        // first tab is given no text key, since its caption is the separate label made below.
        eng::Button* tab = Widgets::BarButton(
            i == 0 ? "RegisterTab" : "LoadTab", panel.tabContent, "ButtonGreen", i == 0 ? "" : "t58",
            {i == 0 ? -160.f : 160.f, 0.f}, {300.f, 84.f}, [p, i] { p->ClickTab(i); });
        // The push order makes the vector index equal to the number passed to ClickTab.
        panel.tabImages.push_back(tab->object()->GetComponent<eng::Image>());
        if (i == 0)
            panel.menuButtonText = Widgets::Label("Label", tab->object(), "", Middle, {0.f, 4.f},
                                                  {276.f, 68.f}, 30.f, Widgets::White());
    }
}

void BuildRegisterPage(TakeoverPanel& panel, eng::Object* frame) {
    TakeoverPanel* p = &panel;
    eng::Object* page = Page("RegisterPage", frame);
    panel.registerObjects.push_back(page);
    Note("Explanation", page, "t63", 300.f);
    Caption("IdLabel", page, "t51", 170.f);
    // The caption above uses the same y of 170; move both together to keep the row aligned.
    panel.registerIdInputField = Field(
        "IdInput", page, 170.f, [p] { p->EndInputId(); }, false);
    // Starts empty and fills the gap between the rows: it spans 75 to 125, while the ID field ends
    // at 134 and the password field begins at 56.
    panel.registerIdInputText =
        Widgets::Label("IdStatus", page, "", Middle, {60.f, 100.f}, {560.f, 50.f}, 26.f);
    Caption("PasswordLabel", page, "t52", 20.f);
    panel.registerPasswordInputField = Field(
        "PasswordInput", page, 20.f, [p] { p->EndInputPassword(); }, true);
    Note("Rule", page, "t72", -80.f);
    panel.registerButton = Widgets::BarButton("RegisterButton", page, "ButtonOrange", "t65", {0.f, -250.f},
                                              {360.f, 96.f}, [p] { p->ClickRegister(); });
}

void BuildChangePage(TakeoverPanel& panel, eng::Object* frame) {
    TakeoverPanel* p = &panel;
    eng::Object* page = Page("ChangePage", frame);
    panel.changeObjects.push_back(page);
    const char* tabKeys[2] = {"t68", "t70"};
    for (int i = 0; i < 2; ++i) {
        eng::Button* tab = Widgets::BarButton(i == 0 ? "ChangeIdTab" : "ChangePasswordTab", page,
                                              "ButtonBlue", tabKeys[i], {i == 0 ? -150.f : 150.f, 300.f},
                                              {280.f, 80.f}, [p, i] { p->ClickChangeTab(i); });
        // A group on the button lets one alpha value cover its image and its label together.
        panel.tabGroups.push_back(tab->object()->AddComponent<eng::CanvasGroup>());
    }
    // Caption and value share this parent, so the whole row can be shown or hidden with one call.
    panel.currentIdObject = Widgets::Element("CurrentId", page, Middle, {0.f, 200.f}, {600.f, 60.f});
    Caption("CurrentIdLabel", panel.currentIdObject, "t60", 0.f);
    panel.currentIdText =
        Widgets::Label("CurrentIdText", panel.currentIdObject, "", Middle, {60.f, 0.f}, {400.f, 60.f}, 32.f);
    panel.changeLabel1 = Caption("Label1", page, "t61", 110.f);
    panel.changeInputField1 = Field(
        "Input1", page, 110.f, [p] { p->EndInputChange1(); }, false);
    // Status line for the first input, placed between the two rows.
    panel.changeInputText = Widgets::Label("Status", page, "", Middle, {60.f, 40.f}, {560.f, 50.f}, 26.f);
    panel.changeLabel2 = Caption("Label2", page, "t62", -40.f);
    // Created as a password input, unlike the first field. Both stay in place whichever change tab
    // is chosen, so their content belongs to the current tab.
    panel.changeInputField2 = Field(
        "Input2", page, -40.f, [p] { p->EndInputChange2(); }, true);
    Note("Rule", page, "t72", -130.f);
    panel.changeButton = Widgets::BarButton("ChangeButton", page, "ButtonOrange", "t66", {0.f, -250.f},
                                            {360.f, 96.f}, [p] { p->ClickChange(); });
}

void BuildLoadPage(TakeoverPanel& panel, eng::Object* frame) {
    TakeoverPanel* p = &panel;
    eng::Object* page = Page("LoadPage", frame);
    panel.loadObject = page;
    Note("Explanation", page, "t64", 300.f);
    Caption("IdLabel", page, "t51", 170.f);
    panel.loadIdInputField = Field(
        "IdInput", page, 170.f, [p] { p->EndInputLoadId(); }, false);
    Caption("PasswordLabel", page, "t52", 60.f);
    // Sits closer to the ID row than on the register page, 60 instead of 20, because no status
    // line comes between them.
    panel.loadPasswordInputField = Field(
        "PasswordInput", page, 60.f, [p] { p->EndInputLoadPassword(); }, true);
    Note("Warning", page, "t73", -60.f);
    panel.loadButton = Widgets::BarButton("LoadButton", page, "ButtonOrange", "t67", {0.f, -250.f},
                                          {360.f, 96.f}, [p] { p->ClickLoad(); });
}

// Both dialogs hang on the canvas rather than in the main window's frame, so switching pages does
// not touch them.
void BuildDialogs(TakeoverPanel& panel, eng::Object* canvas) {
    TakeoverPanel* p = &panel;
    panel.confirmWindow = Widgets::Dialog("TakeoverConfirm", canvas, {600.f, 440.f}, &panel.confirmText);
    DialogOpenClose* confirm = panel.confirmWindow;
    eng::Object* confirmFrame = Widgets::Frame(confirm);
    Widgets::BarButton("OK", confirmFrame, "ButtonGreen", "t3", {130.f, -130.f}, {220.f, 96.f},
                       [p] { p->ClickConfirm(); });
    // Closes the dialog without calling the panel, so this handler leaves the pending command as
    // it was.
    Widgets::BarButton("Cancel", confirmFrame, "ButtonBlue", "t4", {-130.f, -130.f}, {220.f, 96.f},
                       [confirm] { confirm->Close(); });

    panel.resultWindow = Widgets::Dialog("TakeoverResult", canvas, {600.f, 440.f}, &panel.resultText);
    eng::Object* resultFrame = Widgets::Frame(panel.resultWindow);
    // The corner button does what OK does, so a finished load always restarts.
    resultFrame->Find("CloseButton")->SetActive(false);
    // With the corner button hidden, leaving through this frame goes by way of ClickResult, where
    // the panel can act on the outcome.
    Widgets::BarButton("OK", resultFrame, "ButtonGreen", "t3", {0.f, -130.f}, {260.f, 96.f},
                       [p] { p->ClickResult(); });
}

}  // namespace

void TakeoverPanelView::Build(TakeoverPanel& panel, eng::Object* canvas) {
    // Dialog hands the title label back through this pointer, and the next lines move it: 70 high
    // at y 440, it ends at 405, above the tabs' top edge at 395.
    eng::Text* title = nullptr;
    panel.mainWindow = Widgets::Dialog("TakeoverWindow", canvas, {680.f, 1000.f}, &title, "t33");
    title->rectTransform()->SetAnchoredPosition({0.f, 440.f});
    title->rectTransform()->SetSizeDelta({520.f, 70.f});
    eng::Object* frame = Widgets::Frame(panel.mainWindow);
    BuildTabs(panel, frame);
    BuildRegisterPage(panel, frame);
    BuildChangePage(panel, frame);
    BuildLoadPage(panel, frame);
    BuildDialogs(panel, canvas);
}
