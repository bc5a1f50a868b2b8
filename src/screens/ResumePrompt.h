#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "save/StageSnapshot.h"

namespace eng {
class Object;
}  // namespace eng
class DialogOpenClose;

// The title's question when a stage was left unfinished (the game was killed or dropped mid-stage):
// continue where it stood, with no life spent, or give it up, which counts as quitting the stage from
// the pause (its life stays spent).
class ResumePrompt : public eng::Component {
  public:
    eng::Ref<DialogOpenClose> dialog;
    // The player has answered this showing; `continuing` when the kept board is being taken up.
    bool answered = false;
    bool continuing = false;

    // Builds the (hidden) question under a canvas.
    static ResumePrompt* Create(eng::Object* canvas);

    // Opens the question when a board is kept and valid; false when there is nothing to ask.
    bool Offer();
    void ContinueButton();
    void GiveUpButton();

  private:
    std::optional<StageSnapshot> kept;
};
