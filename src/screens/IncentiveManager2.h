#pragma once

#include "screens/IncentiveController.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class DialogOpenClose;

// The prompt dialog of one spot: fetches the prompt list when its scene starts and, when a prompt shows
// here, opens with the prompt's title, message and yes / no labels.
class IncentiveManager2 : public Orrin::IncentiveController {
  public:
    DialogOpenClose* incentiveDialog = nullptr;
    eng::Text* titleText = nullptr;
    eng::Text* messageText = nullptr;
    eng::Text* yesButtonText = nullptr;
    eng::Text* noButtonText = nullptr;

    // Builds the dialog (hidden) under a canvas for the given spot.
    static IncentiveManager2* Create(eng::Object* canvas, int spot);

    void Start() override;
    void DefaultSet(const Orrin::IncentiveJson& reply);
    // Follows the link, remembers that, and closes.
    void Yes();
    void No();
};
