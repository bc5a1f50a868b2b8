#pragma once

#include "engine/core/Component.h"

namespace eng {
class InputField;
class Text;
class Toggle;
}  // namespace eng

// One row of the generator panel: the template a layer is built from, either the typed number (when
// its switch is on) or the random choice of the last generation, shown in the field.
class DanItem : public eng::Component {
  public:
    eng::Text* numText = nullptr;
    eng::InputField* numInput = nullptr;
    eng::Toggle* useToggle = nullptr;
    int danNumber = 1;
    int inputNumber = 1;
    int minNumber = 1;
    int maxNumber = 1;

    // Numbers the row after its layer and sets the range of template numbers.
    void Initialize(int dan, int templateCount);
    // Keeps the typed number inside the template range and takes it.
    void Check();
    bool useFlg() const;
    // Shows the design number of the template a generation picked for this layer.
    void ShowChoice(int designNumber);
};
