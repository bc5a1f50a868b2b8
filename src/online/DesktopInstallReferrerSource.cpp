/*
 * Answers a referrer request on desktop from an environment variable, calling the named receiver
 * directly before GetReferrer returns. A missing variable, an unknown method name or an absent
 * receiver is thrown as a runtime_error.
 */
#include "online/DesktopInstallReferrerSource.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Object.h"
#include "online/InstallReferrerReceiver.h"

namespace Orrin {

void DesktopInstallReferrerSource::GetReferrer(const std::string& objectName, const std::string& methodName) {
    const char* referrer = std::getenv(EnvironmentVariable);
    if (!referrer || !*referrer) throw std::runtime_error("no install referrer on this device");
    if (methodName != "OnReceive") throw std::runtime_error("unknown receiver method " + methodName);
    eng::Object* object = eng::Object::FindObject(objectName);
    InstallReferrerReceiver* receiver = object ? object->GetComponent<InstallReferrerReceiver>() : nullptr;
    if (!receiver) throw std::runtime_error("no receiver named " + objectName);
    // The zeros fill the click and begin times that the receiver's message format expects after
    // the referrer.
    receiver->OnReceive(std::string(referrer) + ",0,0");
}

}  // namespace Orrin
