#pragma once

#include "engine/core/Component.h"

namespace eng {
class Object;
class InputField;
}  // namespace eng
class DialogOpenClose;

// The Game scene's "do you enjoy the game?" dialog after a result: a yes leads to the store rating
// offer, a no to a feedback form. It opens on a server-set count of results, once per run, and after
// any answer but "later" never again.
class RateDialog : public eng::Component {
  public:
    DialogOpenClose* topWindow = nullptr;
    DialogOpenClose* inputWindow = nullptr;
    DialogOpenClose* finishWindow = nullptr;
    DialogOpenClose* rateWindow = nullptr;
    eng::InputField* inputField = nullptr;

    // Builds the dialogs (hidden) under a canvas.
    static RateDialog* Create(eng::Object* canvas);

    // Counts a result (0 clear, 1 failure) and opens the question when it is due; true when it opened.
    bool CheckOpen(int result);
    void DialogPositive1();
    void Dialognegative1();
    void DialogPositive2();
    void OpenRate();
    void RatePositive();
    void RateNegative();
    void RateNeutral();
};
