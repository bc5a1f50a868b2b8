#pragma once

#include <string>

#include "engine/core/Component.h"

// A button's action that opens a fixed address with the system's link handler.
class OpenUrl : public eng::Component {
  public:
    std::string url;

    void Open();
};
