#pragma once

#include <memory>
#include <string>

namespace eng {

// The platform's advertising identifier of the device; an empty text when there is none.
class AdvertisingIdClient {
  public:
    virtual ~AdvertisingIdClient() = default;
    virtual std::string GetId() = 0;

    // The client game code asks; a DesktopAdvertisingIdClient until another is set.
    static AdvertisingIdClient& Current();
    // nullptr puts a fresh desktop client in place.
    static void SetCurrent(std::shared_ptr<AdvertisingIdClient> client);
};

}  // namespace eng
