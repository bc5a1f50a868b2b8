/*
 * Builds the widgets of a house ad in the constructor and destroys them in the destructor, so the
 * ad is on screen as long as the panel object lives. The kind picks one of two layouts: a
 * full-screen placeholder with a close button, or a banner strip without one. Pressing the close
 * button only runs the owner's callback; taking the panel down is left to whoever owns it.
 */
#include "ads/HouseAdPanel.h"

#include "ads/HouseAdCountdown.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "uikit/Widgets.h"

namespace {

constexpr glm::vec4 kMarkColour{0.85f, 0.1f, 0.45f, 1.f};

const char* KindName(eng::DesktopAdsSdk::AdKind kind) {
    switch (kind) {
        case eng::DesktopAdsSdk::AdKind::Banner:
            return "banner";
        case eng::DesktopAdsSdk::AdKind::Interstitial:
            return "interstitial";
        case eng::DesktopAdsSdk::AdKind::Rewarded:
            return "rewarded video";
    }
    // Reached only by a value outside the three kinds.
    return "";
}

}  // namespace

HouseAdPanel::HouseAdPanel(eng::DesktopAdsSdk::AdKind kind, float showSeconds,
                           std::function<void()> onClose) {
    if (kind == eng::DesktopAdsSdk::AdKind::Banner) {
        // A banner has no use for showSeconds or onClose, and CloseButton() stays null for it.
        BuildBanner();
    } else {
        BuildFullScreen(kind, showSeconds, std::move(onClose));
    }
}

void HouseAdPanel::BuildFullScreen(eng::DesktopAdsSdk::AdKind kind, float showSeconds,
                                   std::function<void()> onClose) {
    // Sorting 900 puts the ad far above the banner's 5 and the dialogs that start at 10.
    eng::Object* root = Widgets::Canvas(ObjectName, 900);
    // Keeps the ad up across a scene change; without it the close button could vanish before
    // onClose had run.
    eng::Object::DontDestroyOnLoad(root);
    root_ = root;
    // The filter takes every tap, so nothing under the ad can be pressed while it is up.
    eng::Image* filter =
        Widgets::AddImage(Widgets::Stretched("Back Filter", root), "", {0.05f, 0.05f, 0.1f, 0.92f});
    filter->raycastTarget = true;
    eng::Object* placeholder = Widgets::Centred("Placeholder", root, {560.f, 800.f});
    Widgets::AddImage(placeholder, "", {0.95f, 0.9f, 0.8f, 1.f});
    const glm::vec2 middle{0.5f, 0.5f};
    Widgets::Label("Mark", placeholder, "TEST AD", middle, {0.f, 120.f}, {500.f, 90.f}, 64.f, kMarkColour);
    Widgets::Label("Kind", placeholder, std::string("house ") + KindName(kind), middle, {0.f, 30.f},
                   {500.f, 50.f}, 32.f);
    Widgets::Label("Note", placeholder, "no real ad network", middle, {0.f, -20.f}, {500.f, 40.f}, 24.f);
    // Only a rewarded video gets a countdown; an interstitial shows the same placeholder without
    // it.
    if (kind == eng::DesktopAdsSdk::AdKind::Rewarded) {
        eng::Text* left =
            Widgets::Label("Countdown", placeholder, "", middle, {0.f, -120.f}, {500.f, 50.f}, 32.f);
        auto* countdown = placeholder->AddComponent<HouseAdCountdown>();
        countdown->text = left;
        countdown->secondsLeft = showSeconds;
        // Fills the label at once, since it was created empty and would otherwise stay blank until
        // the first Update.
        countdown->Show();
    }
    // The button sits inside the placeholder's upper right corner: 240 + 40 reaches half its width
    // of 560, and 360 + 40 half its height of 800.
    eng::Object* close = Widgets::Centred("CloseButton", root, {80.f, 80.f}, {240.f, 360.f});
    Widgets::AddImage(close, "Art/UI/ButtonClose")->raycastTarget = true;
    auto* button = close->AddComponent<eng::Button>();
    // The listener owns the callback, because the constructor's parameter is gone by the time of a
    // press. An empty callback is allowed and makes the press do nothing.
    button->onClick.AddListener([onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
    closeButton_ = button;
}

void HouseAdPanel::BuildBanner() {
    // A banner belongs to its screen: it goes with the scene if nobody takes it down first. It lies over
    // the screen itself and under its dialogs (sorting 10 and up).
    eng::Object* root = Widgets::Canvas(BannerObjectName, 5);
    root_ = root;
    // The offset of 56 is half the strip's height of 112, which rests its lower edge on the bottom
    // of the screen.
    eng::Object* strip = Widgets::Element("Strip", root, {0.5f, 0.f}, {0.f, 56.f}, {720.f, 112.f});
    Widgets::AddImage(strip, "", {0.98f, 0.95f, 0.6f, 1.f})->raycastTarget = false;
    const glm::vec2 middle{0.5f, 0.5f};
    Widgets::Label("Mark", strip, "TEST AD", middle, {-200.f, 0.f}, {260.f, 80.f}, 44.f, kMarkColour);
    Widgets::Label("Kind", strip, "house banner", middle, {140.f, 0.f}, {360.f, 60.f}, 30.f);
}

HouseAdPanel::~HouseAdPanel() {
    // The reference may already be empty, for instance when a banner's scene took the canvas with
    // it; then there is nothing left to destroy.
    if (eng::Object* root = root_.Get()) eng::Object::Destroy(root);
}

eng::DesktopAdsSdk::PanelMaker HouseAdPanel::Maker() {
    return [](eng::DesktopAdsSdk::AdKind kind, float showSeconds,
              std::function<void()> onClose) -> std::unique_ptr<eng::AdsSdkPanel> {
        return std::make_unique<HouseAdPanel>(kind, showSeconds, std::move(onClose));
    };
}
