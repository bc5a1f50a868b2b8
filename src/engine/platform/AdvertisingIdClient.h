#pragma once

#include <string>

namespace eng {

// The platform's advertising identifier of the device; an empty text when there is none.
class AdvertisingIdClient {
  public:
    virtual ~AdvertisingIdClient() = default;
    virtual std::string GetId() = 0;
};

}  // namespace eng
