#pragma once

#include <glm/glm.hpp>

#include "board/HaiName.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class GameController;

// One tile copy of the shuffle's show: it scatters to the gathering point while the faces are dealt
// anew and flies back onto a tile of the same face afterwards, then tells the controller.
class ShuffleFlight : public eng::Component {
  public:
    static constexpr float MoScatterTime = 0.25f;
    static constexpr float MoOrganizeTime = 0.4f;

    GameController* gameController = nullptr;
    HaiName haiName = HaiName::None;
    bool hidden = false;
    bool moving = false;

    // Starts a flight in the parent's space, turning about the vertical axis (degrees).
    void InitializeDummy(glm::vec3 startVec, glm::vec3 endVec, float startAngle, float endAngle,
                         bool isScatter);

  private:
    glm::vec3 startPosition{0.0f};
    glm::vec3 endPosition{0.0f};
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    bool isScatter = false;
    eng::RoutineHandle flight;

    eng::Routine Fly();
};
