#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class DialogOpenClose;

// The dialog the back key opens on the menu screens: quit the game, or follow the second button whose
// title and link the server supplies.
class ExitDialog : public eng::Component {
  public:
    static constexpr float SideNormalPosition = 150.f;
    static constexpr float SideUsePosition = 210.f;
    static constexpr float SideNormalSize = 220.f;
    static constexpr float SideUseSize = 175.f;

    static inline int ServerUrlButtonUse = 0;
    static inline std::string ServerButtonTitleString;
    static inline std::string ServerButtonUrlString;

    DialogOpenClose* window = nullptr;
    eng::Text* buttonText = nullptr;
    eng::Object* urlButton = nullptr;
    eng::Object* leftButton = nullptr;
    eng::Object* rightButton = nullptr;

    static void ResetStatics();

    // Builds the dialog (hidden) under a canvas.
    static ExitDialog* Create(eng::Object* canvas);

    void OnEnable() override;
    void Update() override;
    // Picks the server button's title and link for this showing and lays the buttons out.
    void Refresh();
    void UrlButtonOpen();
    void ExitButton();
};
