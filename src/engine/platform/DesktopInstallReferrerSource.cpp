/*
 * Sends the referrer text from the environment to a named receiver, and throws if the variable is
 * unset or empty, or if the receiver or its method is not found.
 */
#include "engine/platform/DesktopInstallReferrerSource.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/MessageReceiver.h"

namespace eng {

void DesktopInstallReferrerSource::GetReferrer(const std::string& objectName, const std::string& methodName) {
    const char* referrer = std::getenv(EnvironmentVariable);
    if (!referrer || !*referrer) throw std::runtime_error("no install referrer on this device");
    // The two zeros are the times: "abc" is sent as "abc,0,0".
    switch (MessageReceiver::Send(objectName, methodName, std::string(referrer) + ",0,0")) {
        case MessageReceiver::Delivery::Delivered:
            return;
        case MessageReceiver::Delivery::NoReceiver:
            throw std::runtime_error("no receiver named " + objectName);
        case MessageReceiver::Delivery::UnknownMethod:
            throw std::runtime_error("unknown receiver method " + methodName);
    }
}

}  // namespace eng
