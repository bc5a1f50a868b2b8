/*
 * Builds a settings dialog out of toggles and keeps them in step with SaveData. Create lays out
 * the widgets, shows the stored values and only then attaches the listeners, each of which writes
 * one value straight to SaveData. Open reads the stored values again before the window appears, so
 * the toggles follow the store and not their own last state.
 */
#include "screens/DisplaySettings.h"

#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/TapSound.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};
constexpr float RowHeight = 96.f;
// Shared by the grey button, the green picture over it and the row that holds them, so the green
// covers the grey exactly at any size set here.
const glm::vec2 ChoiceSize{260.f, 132.f};

// One of two choices: a grey button that turns green when chosen, with a sample picture and a name.
eng::Toggle* Choice(const std::string& name, eng::Object* frame, eng::ToggleGroup* group, float x, float y,
                    const std::string& sample, const std::string& labelKey) {
    eng::Image* back = Widgets::Picture(name, frame, "ButtonGrey", Middle, {x, y}, ChoiceSize);
    back->raycastTarget = true;
    back->minimumHitSize = glm::vec2(Widgets::MinTouch);
    eng::Image* check = Widgets::Picture("Checkmark", back->object(), "ButtonGreen", Middle, {}, ChoiceSize);
    // The picture spans -114 to -42 from the button's centre and the label -38 to 118, so the two
    // stay apart inside the button's -130 to 130.
    Widgets::Picture("Sample", back->object(), sample, Middle, {-78.f, 0.f}, {72.f, 96.f});
    eng::Text* label = Widgets::KeyLabel("Label", back->object(), labelKey, Middle, {40.f, 0.f},
                                         {156.f, 100.f}, 30.f, Widgets::White());
    label->wrap = true;
    Widgets::AddOutline(label);
    auto* toggle = back->object()->AddComponent<eng::Toggle>();
    toggle->graphic = check;
    toggle->SetGroup(group);
    back->object()->AddComponent<TapSound>();
    return toggle;
}

// A pair of choices under a heading, exactly one of them on.
std::array<eng::Toggle*, 2> ChoiceRow(eng::Object* frame, const std::string& name,
                                      const std::string& headingKey, float y,
                                      const std::array<const char*, 2>& names,
                                      const std::array<const char*, 2>& samples,
                                      const std::array<const char*, 2>& labelKeys) {
    Widgets::KeyLabel(name + "Label", frame, headingKey, Middle, {0.f, y}, {540.f, 64.f}, 34.f);
    // The buttons' centre lies 112 below the heading's. For y = 100 the heading covers 132 to 68
    // and the buttons 54 to -78, clear of the next heading, which starts at -98.
    eng::Object* holder = Widgets::Element(name, frame, Middle, {0.f, y - 112.f}, {560.f, ChoiceSize.y});
    auto* group = holder->AddComponent<eng::ToggleGroup>();
    std::array<eng::Toggle*, 2> toggles{};
    // Index 0 is the left choice and index 1 the right. At 260 wide and 140 from the centre they
    // leave a gap of 20 between them.
    for (size_t i = 0; i < 2; ++i)
        toggles[i] = Choice(names[i], holder, group, i == 0 ? -140.f : 140.f, 0.f, samples[i], labelKeys[i]);
    return toggles;
}

// The choice that is to be on is set last, so it has the final word over the group. Both calls
// pass false to keep the listeners from storing what was just read.
void Show(eng::Toggle* first, eng::Toggle* second, bool firstOn) {
    (firstOn ? second : first)->SetIsOn(false, false);
    (firstOn ? first : second)->SetIsOn(true, false);
}

}  // namespace

DisplaySettings* DisplaySettings::Create(eng::Object* canvas) {
    eng::Text* title = nullptr;
    DialogOpenClose* window =
        Widgets::Dialog("DisplayWindow", canvas, {640.f, 780.f}, &title, "DisplayTitle");
    title->rectTransform()->SetAnchoredPosition({0.f, 310.f});
    title->rectTransform()->SetSizeDelta({460.f, 80.f});
    title->fontSize = 48.f;
    auto* manager = window->object()->AddComponent<DisplaySettings>();
    manager->window = window;
    eng::Object* frame = Widgets::Frame(window);

    // Larger faces: a labelled switch like the settings' own rows.
    const float switchY = 200.f;
    // The label ends at x = 70 and the switch starts at 115, so a longer translation has no more
    // than the label's 360 units.
    Widgets::KeyLabel("LargeFacesLabel", frame, "LargeFaces", Middle, {-110.f, switchY}, {360.f, RowHeight},
                      34.f);
    eng::Image* back =
        Widgets::Picture("LargeFacesToggle", frame, "ToggleOff", Middle, {190.f, switchY}, {150.f, 72.f});
    back->raycastTarget = true;
    back->minimumHitSize = glm::vec2(Widgets::MinTouch);
    eng::Image* check = Widgets::Picture("Checkmark", back->object(), "ToggleOn", Middle, {}, {150.f, 72.f});
    manager->largeFacesToggle = back->object()->AddComponent<eng::Toggle>();
    manager->largeFacesToggle->graphic = check;
    back->object()->AddComponent<TapSound>();

    auto faces =
        ChoiceRow(frame, "FaceSets", "FaceSet", 100.f, {"ClassicFacesToggle", "ContrastFacesToggle"},
                  {"FaceSampleClassic", "FaceSampleContrast"}, {"FaceSetClassic", "FaceSetContrast"});
    manager->classicFacesToggle = faces[0];
    manager->contrastFacesToggle = faces[1];
    auto tables = ChoiceRow(frame, "Tables", "TableColor", -130.f, {"GreenTableToggle", "NavyTableToggle"},
                            {"TableSampleGreen", "TableSampleNavy"}, {"TableGreen", "TableNavy"});
    manager->greenTableToggle = tables[0];
    manager->navyTableToggle = tables[1];

    // Runs before the listeners are attached, and needs all five toggles assigned, as it uses them
    // without a null check.
    manager->Initialize();
    DisplaySettings* m = manager;
    manager->largeFacesToggle->onValueChanged.AddListener([m](bool on) { m->ToggleLargeFaces(on); });
    // Changing a pair alters both toggles, and only the one turned on may store. Going from
    // classic to contrast, this listener gets false and does nothing, while the other gets true
    // and stores 1.
    manager->classicFacesToggle->onValueChanged.AddListener([m](bool on) {
        if (on) m->ChooseFaceSet(0);
    });
    manager->contrastFacesToggle->onValueChanged.AddListener([m](bool on) {
        if (on) m->ChooseFaceSet(1);
    });
    manager->greenTableToggle->onValueChanged.AddListener([m](bool on) {
        if (on) m->ChooseTable(0);
    });
    manager->navyTableToggle->onValueChanged.AddListener([m](bool on) {
        if (on) m->ChooseTable(1);
    });
    return manager;
}

void DisplaySettings::Initialize() {
    largeFacesToggle->SetIsOn(SaveData::LargeFaces() == 1, false);
    // A stored value this version does not know shows as the default, as the board reads it.
    Show(classicFacesToggle, contrastFacesToggle, SaveData::FaceSet() != 1);
    Show(greenTableToggle, navyTableToggle, SaveData::TableColor() != 1);
}

void DisplaySettings::Open() {
    Initialize();
    if (window) window->Open();
}

void DisplaySettings::ToggleLargeFaces(bool on) {
    // Stored as a number because Initialize compares it with 1.
    SaveData::SetLargeFaces(on ? 1 : 0);
}

void DisplaySettings::ChooseFaceSet(int faceSet) {
    // The 0 and 1 passed by the listeners must agree with the test in Initialize, where 1 means
    // the second choice of the pair.
    SaveData::SetFaceSet(faceSet);
}

void DisplaySettings::ChooseTable(int table) {
    SaveData::SetTableColor(table);
}
