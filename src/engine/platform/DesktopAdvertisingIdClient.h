#pragma once

#include "engine/platform/AdvertisingIdClient.h"

namespace eng {

// A desktop stand-in for the device's advertising identifier: a random identifier made once and kept
// in the preference store, so it stays the same from one run to the next.
class DesktopAdvertisingIdClient : public AdvertisingIdClient {
  public:
    static constexpr const char* IdKey = "DesktopAdvertisingIdClient.IdKey";
    std::string GetId() override;
};

}  // namespace eng
