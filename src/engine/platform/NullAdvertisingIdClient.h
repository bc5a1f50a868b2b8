#pragma once

#include "engine/platform/AdvertisingIdClient.h"

namespace eng {

// A device without an advertising identifier.
class NullAdvertisingIdClient : public AdvertisingIdClient {
  public:
    std::string GetId() override { return ""; }
};

}  // namespace eng
