#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/platform/DesktopAdsSdk.h"

namespace eng {
class Button;
class Object;
class Text;
}  // namespace eng

// The house ad on screen, marked as a test ad: a full-screen placeholder over everything else with a
// close button (a rewarded video counts down the seconds the player must wait for the reward), or the
// bottom banner strip, which takes no taps.
class HouseAdPanel : public eng::AdsSdkPanel {
  public:
    static constexpr const char* ObjectName = "House Ad";
    static constexpr const char* BannerObjectName = "House Ad Banner";

    // Opens the panel; onClose runs when its close button is pressed.
    HouseAdPanel(eng::DesktopAdsSdk::AdKind kind, float showSeconds, std::function<void()> onClose);
    // Takes the panel down.
    ~HouseAdPanel() override;
    HouseAdPanel(const HouseAdPanel&) = delete;
    HouseAdPanel& operator=(const HouseAdPanel&) = delete;

    eng::Button* CloseButton() const { return closeButton_.Get(); }
    // What the desktop ads SDK calls to put a house ad on the screen (full-screen ads and banners).
    static eng::DesktopAdsSdk::PanelMaker Maker();

  private:
    void BuildFullScreen(eng::DesktopAdsSdk::AdKind kind, float showSeconds, std::function<void()> onClose);
    void BuildBanner();

    eng::Ref<eng::Object> root_;
    eng::Ref<eng::Button> closeButton_;
};
