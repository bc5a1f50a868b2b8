#pragma once

#include "engine/core/Component.h"

namespace eng {
class Object;
class Toggle;
}  // namespace eng
class DialogOpenClose;

// The display settings, opened from the settings dialog: larger faces on the tiles, the face set (classic
// or high contrast) and the table's colour. Each choice is stored the moment it is made, and the board
// is drawn with it from the next frame it shows.
class DisplaySettings : public eng::Component {
  public:
    DialogOpenClose* window = nullptr;
    eng::Toggle* largeFacesToggle = nullptr;
    eng::Toggle* classicFacesToggle = nullptr;
    eng::Toggle* contrastFacesToggle = nullptr;
    eng::Toggle* greenTableToggle = nullptr;
    eng::Toggle* navyTableToggle = nullptr;

    // Builds the dialog (hidden) under a canvas.
    static DisplaySettings* Create(eng::Object* canvas);

    // Shows the stored values without firing the handlers.
    void Initialize();
    void Open();

    void ToggleLargeFaces(bool on);
    void ChooseFaceSet(int faceSet);
    void ChooseTable(int table);
};
