#pragma once

#include "engine/core/Component.h"

// Stand-in for the daily login bonus on the title until it exists: it only holds the flag the title
// sets once it is ready, and logs one line when the bonus would be allowed to open.
class TitleLoginBonusSeam : public eng::Component {
  public:
    bool canOpen = false;

    void Update() override;

  private:
    bool told_ = false;
};
