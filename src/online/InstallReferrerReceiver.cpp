/*
 * Carries one device answer from a named, scene-independent object to a stored callback, then
 * destroys that object.
 */
#include "online/InstallReferrerReceiver.h"

#include "engine/core/Object.h"

namespace Orrin {

InstallReferrerReceiver* InstallReferrerReceiver::Create(const std::string& name, ReceiveAction result) {
    eng::Object* object = eng::Object::Create(name);
    eng::Object::DontDestroyOnLoad(object);
    InstallReferrerReceiver* receiver = object->AddComponent<InstallReferrerReceiver>();
    receiver->_onReceive = std::move(result);
    return receiver;
}

void InstallReferrerReceiver::OnReceive(const std::string& message) {
    // The member is emptied before the call, so a message arriving while the action runs finds
    // nothing to run again.
    ReceiveAction action = std::move(_onReceive);
    _onReceive = nullptr;
    if (action) action(message);
    eng::Object::Destroy(object());
}

bool InstallReferrerReceiver::ReceiveMessage(const std::string& methodName, const std::string& message) {
    if (methodName != "OnReceive") return false;
    OnReceive(message);
    return true;
}

}  // namespace Orrin
