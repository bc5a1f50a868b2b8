#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class HttpRequest;
}

namespace Orrin {

// The sender of one analytics hit: it lives on its own object, which survives scene changes, posts the
// fields once, hands the finished request to its result action and then destroys its object.
class GoogleAnalyticsThread : public eng::Component {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using ResultAction = std::function<void(const eng::HttpRequest&)>;

    // A new object "GoogleAnalyticsThread_<guid>" with a sender that starts posting at once.
    static GoogleAnalyticsThread* Send(const std::string& uri, Fields post, ResultAction result);
    // Starts the send routine on this sender.
    void Post(const std::string& uri, Fields post, ResultAction result);

  private:
    eng::Routine SendRoutine(std::string uri, Fields post, ResultAction result);
};

}  // namespace Orrin
