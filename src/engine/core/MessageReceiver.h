#pragma once

#include <string>

namespace eng {

// A component that takes text messages sent to its object by name, the way a platform plug-in answers
// the game later: the message names the method it is for.
class MessageReceiver {
  public:
    enum class Delivery { Delivered, NoReceiver, UnknownMethod };

    virtual ~MessageReceiver() = default;
    // False when this receiver has no method of that name.
    virtual bool ReceiveMessage(const std::string& methodName, const std::string& message) = 0;

    // Hands the message to the first receiver on the object of that name (as Object::FindObject finds it).
    static Delivery Send(const std::string& objectName, const std::string& methodName,
                         const std::string& message);
};

}  // namespace eng
