#pragma once

#include <memory>
#include <string>

namespace Orrin {

// The device side that knows how the app was installed. Asked with the name of a receiver object and
// its method, it answers once, later, by handing that receiver one message: the referrer text, the
// click time and the install begin time joined by ",". It throws when it cannot be asked at all.
class InstallReferrerSource {
  public:
    virtual ~InstallReferrerSource() = default;
    virtual void GetReferrer(const std::string& objectName, const std::string& methodName) = 0;
    // False when the device has no network connection of any kind.
    virtual bool HasNetwork() const { return true; }

    // The source in use: the desktop one unless another was set.
    static InstallReferrerSource& Current();
    // Puts another source in place (tests, another platform); null puts the desktop one back.
    static void SetCurrent(std::shared_ptr<InstallReferrerSource> source);
};

}  // namespace Orrin
