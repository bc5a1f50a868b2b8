#pragma once

#include <string>

namespace eng {

// The device side that knows how the app was installed. Asked with the name of a receiver object and
// its method, it answers once, later, by sending that object one message (see MessageReceiver): the
// referrer text, the click time and the install begin time joined by ",". It throws when it cannot be
// asked at all.
class InstallReferrerSource {
  public:
    virtual ~InstallReferrerSource() = default;
    virtual void GetReferrer(const std::string& objectName, const std::string& methodName) = 0;
    // False when the device has no network connection of any kind.
    virtual bool HasNetwork() const { return true; }
};

}  // namespace eng
