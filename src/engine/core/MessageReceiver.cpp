/*
 * Delivers a text message to a component of a named object: it looks up the object, then goes
 * through its components in order until one turns out to be a receiver.
 */
#include "engine/core/MessageReceiver.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

MessageReceiver::Delivery MessageReceiver::Send(const std::string& objectName, const std::string& methodName,
                                                const std::string& message) {
    Object* object = Object::FindObject(objectName);
    if (!object) return Delivery::NoReceiver;
    for (const auto& component : object->components()) {
        auto* receiver = dynamic_cast<MessageReceiver*>(component.get());
        if (!receiver) continue;
        // The first receiver settles the result; if it does not know the method, later ones are
        // not tried.
        return receiver->ReceiveMessage(methodName, message) ? Delivery::Delivered : Delivery::UnknownMethod;
    }
    return Delivery::NoReceiver;
}

}  // namespace eng
