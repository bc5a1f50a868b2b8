/*
 * Builds the settings dialog, copies stored values into its toggles and writes each flip back to
 * SaveData. Create lays out the rows, fills the toggles through Initialize and attaches the
 * handlers last. Start and Open run Initialize again, so the dialog shows what is stored at that
 * moment rather than what it showed before. The buttons at the bottom go through callbacks, which
 * keeps the click handlers independent of the panels they open.
 */
#include "screens/SettingManager.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "save/SaveData.h"
#include "screens/ContactManager.h"
#include "screens/DisplaySettings.h"
#include "screens/TakeoverPanel.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Localization.h"
#include "uikit/SoundManager.h"
#include "uikit/TapSound.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};
// Also the step between rows, counted down from y 260: the third switch sits at 260 - 2 * 96 = 68
// and the win-guard row at 260 - 5 * 96 = -220.
constexpr float RowHeight = 96.f;

// One labelled row with an on/off switch at its right end.
eng::Toggle* SwitchRow(const std::string& name, eng::Object* frame, const std::string& labelKey, float y,
                       const std::string& onSprite = "ToggleOn", const std::string& offSprite = "ToggleOff") {
    Widgets::KeyLabel(name + "Label", frame, labelKey, Middle, {-110.f, y}, {360.f, RowHeight}, 34.f);
    eng::Image* back = Widgets::Picture(name, frame, offSprite, Middle, {190.f, y}, {150.f, 72.f});
    back->raycastTarget = true;
    // The scalar fills both components, so the touch area has the same floor in width and height
    // whatever the size of the picture.
    back->minimumHitSize = glm::vec2(Widgets::MinTouch);
    eng::Image* check = Widgets::Picture("Checkmark", back->object(), onSprite, Middle, {}, {150.f, 72.f});
    auto* toggle = back->object()->AddComponent<eng::Toggle>();
    // The on sprite is the toggle's graphic and lies at the same size over the off sprite, which
    // stays as the background in both states.
    toggle->graphic = check;
    back->object()->AddComponent<TapSound>();
    return toggle;
}

// A language's own name, always drawn in that language's font.
void LanguageName(eng::Object* parent, const std::string& text, const std::string& language) {
    eng::Object* element = Widgets::Element("Label", parent, Middle, {}, {170.f, 72.f});
    auto* label = element->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = 30.f;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->color = Widgets::White();
    Widgets::AddOutline(label);
    const int index = Localization::GetLanguageIndex(language);
    const std::vector<std::string>& fonts = Localization::Fonts();
    // An index below zero or past the end of the font list falls back to the default font. With
    // two fonts, index 1 takes the second and index 2 the default.
    label->fontKey = index >= 0 && index < static_cast<int>(fonts.size()) ? fonts[static_cast<size_t>(index)]
                                                                          : Localization::DefaultFont();
}

// Each handler holds a bare pointer to the manager, which must therefore live as long as the
// toggles can fire; it sits on the window that contains them. The sound and camera handlers drop
// the argument because they read the toggle themselves, while the others are passed the new state.
void BindToggles(SettingManager& manager) {
    SettingManager* m = &manager;
    manager.bgmToggle->onValueChanged.AddListener([m](bool) { m->BGMChange(); });
    manager.seToggle->onValueChanged.AddListener([m](bool) { m->SEChange(); });
    manager.cameraResetToggle->onValueChanged.AddListener([m](bool) { m->CameraAutoResetChange(); });
    manager.noticeToggle->onValueChanged.AddListener([m](bool on) { m->ToggleNotice(on); });
    manager.japaneseToggle->onValueChanged.AddListener([m](bool on) { m->ToggleJapanese(on); });
    manager.koreanToggle->onValueChanged.AddListener([m](bool on) { m->ToggleKorean(on); });
    manager.winGuardToggle->onValueChanged.AddListener([m](bool on) { m->ToggleWinGuard(on); });
}

}  // namespace

SettingManager* SettingManager::Create(eng::Object* canvas) {
    eng::Text* title = nullptr;
    DialogOpenClose* window = Widgets::Dialog("SettingWindow", canvas, {640.f, 1000.f}, &title, "t27");
    title->rectTransform()->SetAnchoredPosition({0.f, 400.f});
    title->rectTransform()->SetSizeDelta({500.f, 80.f});
    title->fontSize = 48.f;
    auto* manager = window->object()->AddComponent<SettingManager>();
    manager->window = window;
    eng::Object* frame = Widgets::Frame(window);
    manager->bgmToggle = SwitchRow("BgmToggle", frame, "t28", 260.f);
    manager->seToggle = SwitchRow("SeToggle", frame, "t29", 260.f - RowHeight);
    manager->cameraResetToggle = SwitchRow("CameraResetToggle", frame, "t30", 260.f - 2 * RowHeight);
    manager->noticeToggle = SwitchRow("NoticeToggle", frame, "t31", 260.f - 3 * RowHeight);

    // The two languages are one choice: exactly one of them is on.
    const float languageY = 260.f - 4 * RowHeight;
    Widgets::KeyLabel("LanguageLabel", frame, "t32", Middle, {-200.f, languageY}, {180.f, RowHeight}, 34.f);
    auto* group = frame->AddComponent<eng::ToggleGroup>();
    const char* names[2] = {"JapaneseToggle", "KoreanToggle"};
    const char* texts[2] = {"日本語", "한국어"};
    const char* languageNames[2] = {"Japanese", "Korean"};
    eng::Toggle* languages[2];
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? 20.f : 200.f;
        eng::Image* back =
            Widgets::Picture(names[i], frame, "ButtonGrey", Middle, {x, languageY}, {170.f, 72.f});
        back->raycastTarget = true;
        back->minimumHitSize = glm::vec2(Widgets::MinTouch);
        eng::Image* check =
            Widgets::Picture("Checkmark", back->object(), "ButtonGreen", Middle, {}, {170.f, 72.f});
        // Added after the checkmark, so that the name is drawn over the green picture as well as
        // the grey one.
        LanguageName(back->object(), texts[i], languageNames[i]);
        languages[i] = back->object()->AddComponent<eng::Toggle>();
        languages[i]->graphic = check;
        languages[i]->SetGroup(group);
        back->object()->AddComponent<TapSound>();
    }
    // The array order matters: index 0 is Japanese and 1 is Korean, the same numbers that
    // Initialize reads and the language handlers store.
    manager->japaneseToggle = languages[0];
    manager->koreanToggle = languages[1];

    manager->winGuardToggle = SwitchRow("WinGuardToggle", frame, "SettingWinGuard", 260.f - 5 * RowHeight);

    Widgets::BarButton("TakeoverButton", frame, "ButtonBlue", "t33", {-148.f, -330.f}, {280.f, 96.f},
                       [manager] { manager->ClickTakeover(); });
    Widgets::BarButton("ContactButton", frame, "ButtonBlue", "t34", {148.f, -330.f}, {280.f, 96.f},
                       [manager] { manager->ClickContact(); });
    Widgets::BarButton("PresentButton", frame, "ButtonBlue", "t35", {-148.f, -435.f}, {280.f, 96.f},
                       [manager] { manager->ClickPresent(); });
    Widgets::BarButton("DisplayButton", frame, "ButtonBlue", "DisplayTitle", {148.f, -435.f}, {280.f, 96.f},
                       [manager] { manager->ClickDisplay(); });
    // The three panels are built once, under the same canvas and after this window, and each
    // callback reopens its own instance.
    TakeoverPanel* takeover = TakeoverPanel::Create(canvas);
    manager->openTakeover = [takeover] { takeover->Open(); };
    ContactManager* contact = ContactManager::Create(canvas);
    manager->openContact = [contact] { contact->Open(); };
    DisplaySettings* display = DisplaySettings::Create(canvas);
    manager->openDisplay = [display] { display->Open(); };
    // Runs before any listener is attached, so filling in the stored values while building cannot
    // write settings back.
    manager->Initialize();
    BindToggles(*manager);
    return manager;
}

void SettingManager::Start() {
    Initialize();
}

// The second argument of SetIsOn is what keeps the handlers quiet. A setting held as an integer
// shows as on only when it is exactly 1; the notice setting is already a bool.
void SettingManager::Initialize() {
    bgmToggle->SetIsOn(SaveData::BGMSwitch() == 1, false);
    seToggle->SetIsOn(SaveData::SESwitch() == 1, false);
    cameraResetToggle->SetIsOn(SaveData::RotationAutoReset() == 1, false);
    noticeToggle->SetIsOn(SaveData::Notice(), false);
    winGuardToggle->SetIsOn(SaveData::WinGuard() == 1, false);
    // A stored language outside the two leaves both choices as they are.
    const int language = SaveData::Language();
    if (language == 0 || language == 1) {
        eng::Toggle* chosen = language == 0 ? japaneseToggle : koreanToggle;
        eng::Toggle* other = language == 0 ? koreanToggle : japaneseToggle;
        // The other choice goes off first, so the two are not on together even for a moment. With
        // language 1, Japanese is cleared and then Korean is set.
        other->SetIsOn(false, false);
        chosen->SetIsOn(true, false);
    }
}

void SettingManager::Open() {
    Initialize();
    if (window) window->Open();
}

// The saved number doubles as the volume: off stores 0 and plays at 0.0, on stores 1 and plays at
// 1.0.
void SettingManager::BGMChange() {
    const int value = bgmToggle->isOn() ? 1 : 0;
    SaveData::SetBGMSwitch(value);
    SoundManager::Volume::SetBgm(static_cast<float>(value));
}

void SettingManager::SEChange() {
    const int value = seToggle->isOn() ? 1 : 0;
    SaveData::SetSESwitch(value);
    SoundManager::Volume::SetSe(static_cast<float>(value));
}

void SettingManager::CameraAutoResetChange() {
    SaveData::SetRotationAutoReset(cameraResetToggle->isOn() ? 1 : 0);
}

void SettingManager::ToggleNotice(bool on) {
    SaveData::SetNotice(on);
}

void SettingManager::ToggleWinGuard(bool on) {
    SaveData::SetWinGuard(on ? 1 : 0);
}

void SettingManager::ToggleJapanese(bool on) {
    // Changing the language flips both toggles, so this handler also runs when Japanese goes off.
    // Ignoring that call keeps the language being left from being stored over the new one.
    if (!on) return;
    SaveData::SetLanguage(0);
    // The overload without an argument has to follow the store; called first, it would run with
    // the old language still saved.
    SaveData::SetLanguage();
}

void SettingManager::ToggleKorean(bool on) {
    if (!on) return;
    SaveData::SetLanguage(1);
    SaveData::SetLanguage();
}

void SettingManager::ClickTakeover() {
    if (openTakeover) openTakeover();
}

// Create leaves this callback empty, so the button does nothing until one is assigned from
// outside.
void SettingManager::ClickPresent() {
    if (openPresent) openPresent();
}

void SettingManager::ClickContact() {
    if (openContact) openContact();
}

void SettingManager::ClickDisplay() {
    if (openDisplay) openDisplay();
}
