#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/platform/DesktopAdsSdk.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

// The house ad on screen: a full-screen placeholder over everything else, with a close button.
class HouseAdPanel : public eng::AdsSdkPanel {
  public:
    static constexpr const char* ObjectName = "House Ad";

    // Opens the panel; onClose runs when its close button is pressed.
    explicit HouseAdPanel(std::function<void()> onClose);
    // Takes the panel down.
    ~HouseAdPanel() override;
    HouseAdPanel(const HouseAdPanel&) = delete;
    HouseAdPanel& operator=(const HouseAdPanel&) = delete;

    eng::Button* CloseButton() const { return closeButton_.Get(); }
    // What the desktop ads SDK calls to put a house ad on the screen.
    static eng::DesktopAdsSdk::PanelMaker Maker();

  private:
    eng::Ref<eng::Object> root_;
    eng::Ref<eng::Button> closeButton_;
};
