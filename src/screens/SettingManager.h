#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"

namespace eng {
class Object;
class Toggle;
}  // namespace eng
class DialogOpenClose;

// The settings dialog: music and effect switches, the board's auto-return, notifications, the language,
// the door to the display settings, the offer to rewind an unwinnable board, and the door to the account
// takeover. Every switch is stored and takes effect the moment it flips.
class SettingManager : public eng::Component {
  public:
    DialogOpenClose* window = nullptr;
    eng::Toggle* bgmToggle = nullptr;
    eng::Toggle* seToggle = nullptr;
    eng::Toggle* cameraResetToggle = nullptr;
    eng::Toggle* noticeToggle = nullptr;
    eng::Toggle* winGuardToggle = nullptr;
    eng::Toggle* japaneseToggle = nullptr;
    eng::Toggle* koreanToggle = nullptr;
    // Opens the account takeover panel.
    eng::Action openTakeover;
    // Opens the contact form.
    eng::Action openContact;
    // Opens the present box.
    eng::Action openPresent;
    // Opens the display settings (face size, face set, table colour).
    eng::Action openDisplay;

    // Builds the dialog (hidden) under a canvas.
    static SettingManager* Create(eng::Object* canvas);

    void Start() override;
    // Shows the stored values without firing the handlers.
    void Initialize();
    void Open();

    void BGMChange();
    void SEChange();
    void CameraAutoResetChange();
    void ToggleNotice(bool on);
    void ToggleWinGuard(bool on);
    void ToggleJapanese(bool on);
    void ToggleKorean(bool on);
    void ClickTakeover();
    void ClickPresent();
    void ClickContact();
    void ClickDisplay();
};
