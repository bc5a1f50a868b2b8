#include "ads/HouseAdPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "uikit/Widgets.h"

HouseAdPanel::HouseAdPanel(std::function<void()> onClose) {
    eng::Object* root = Widgets::Canvas(ObjectName, 900);
    eng::Object::DontDestroyOnLoad(root);
    root_ = root;
    // The filter takes every tap, so nothing under the ad can be pressed while it is up.
    eng::Image* filter =
        Widgets::AddImage(Widgets::Stretched("Back Filter", root), "", {0.05f, 0.05f, 0.1f, 0.92f});
    filter->raycastTarget = true;
    Widgets::AddImage(Widgets::Centred("Placeholder", root, {560.f, 800.f}), "", {0.95f, 0.9f, 0.8f, 1.f});
    eng::Object* close = Widgets::Centred("CloseButton", root, {80.f, 80.f}, {240.f, 360.f});
    Widgets::AddImage(close, "ButtonClose")->raycastTarget = true;
    auto* button = close->AddComponent<eng::Button>();
    button->onClick.AddListener([onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
    closeButton_ = button;
}

HouseAdPanel::~HouseAdPanel() {
    if (eng::Object* root = root_.Get()) eng::Object::Destroy(root);
}

eng::DesktopAdsSdk::PanelMaker HouseAdPanel::Maker() {
    return [](std::function<void()> onClose) -> std::unique_ptr<eng::AdsSdkPanel> {
        return std::make_unique<HouseAdPanel>(std::move(onClose));
    };
}
