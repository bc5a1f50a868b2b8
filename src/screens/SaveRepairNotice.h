#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "uikit/DialogOpenClose.h"

// Tells the player, once a run, that the save file was found damaged at start and how much of it was
// restored (the damaged file itself stays beside the save for support).
class SaveRepairNotice : public eng::Component {
  public:
    // The notice was shown (or there was nothing to tell) this run.
    static inline bool Shown = false;

    eng::Ref<DialogOpenClose> dialog;

    // The message for a store that restored that many values from its broken file.
    static std::string Message(int restoredValues);
    // Builds the (hidden) notice on a canvas of its own over the scene's; it opens in its first frame
    // when there is something to tell.
    static SaveRepairNotice* Build();

    void Start() override;
};
