#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace eng {
class Object;
}

// The dust tiles' effect: a runner crosses the board area and drops a patch of dust that grows,
// stays three seconds over the board and shrinks away. Runners and patches are reused; several can
// be under way at once.
class DustGimmick : public eng::Component {
  public:
    static constexpr float DustScaleTime = 0.5f;
    static constexpr float DustDispTime = 3.0f;
    static constexpr float RunTime = 1.5f;
    static constexpr float SideMargin = 360.0f;

    eng::Object* gimmickContent = nullptr;
    eng::Object* dustRunObjectBase = nullptr;
    std::vector<eng::Object*> dustRunObjectList;
    eng::Object* dustImageBase = nullptr;
    std::vector<eng::Object*> dustImageList;

    void DispDust();
    // Runs started and not yet over (the runner crossing or its patch still shown).
    int runsUnderWay = 0;
    // Patches shown now (growing, full or shrinking).
    int VisibleDustCount() const;

    static float OutBack(float start, float end, float t);
    static float InBack(float start, float end, float t);

  private:
    eng::Random random{0xd057ULL};
    bool seeded = false;

    eng::Object* TakeHidden(std::vector<eng::Object*>& list, eng::Object* original);
    eng::Routine UpdateDustRun(eng::Object* runObject, float startPosX, float finishPosX, float time,
                               float dustPosX);
    eng::Routine UpdateDust(eng::Object* dust);
};
