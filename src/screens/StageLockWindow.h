#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class DialogOpenClose;
struct MstStageLock;

// The notice that a lock needs more stars: how many it takes and how many are still missing.
class StageLockWindow : public eng::Component {
  public:
    eng::Ref<DialogOpenClose> window;
    eng::Ref<eng::Text> needText;
    eng::Ref<eng::Text> requireText;

    void Open(const MstStageLock& mstStageLock);

    static StageLockWindow* Create(eng::Object* canvas);
};
