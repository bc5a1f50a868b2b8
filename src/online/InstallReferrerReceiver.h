#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MessageReceiver.h"

namespace Orrin {

// The object that takes the device's one answer about the install referrer and passes it on; it
// survives scene loads and removes itself once the answer is in.
class InstallReferrerReceiver : public eng::Component, public eng::MessageReceiver {
  public:
    using ReceiveAction = std::function<void(const std::string&)>;

    // A persistent object of that name carrying a receiver whose pending action is `result`.
    static InstallReferrerReceiver* Create(const std::string& name, ReceiveAction result);
    // Runs the pending action with the message (if there is one), clears it and destroys the object.
    void OnReceive(const std::string& message);
    // "OnReceive" is the one method the device side sends to.
    bool ReceiveMessage(const std::string& methodName, const std::string& message) override;

  private:
    ReceiveAction _onReceive;
};

}  // namespace Orrin
