#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/platform/HttpClient.h"
#include "online/JsonConnectionStatus.h"
#include "online/JsonControllerBase.h"
#include "online/JsonParameter.h"

namespace Orrin::Json {

// One backend request from start to its single ending, whatever its reply type: it sends the form (or a
// plain GET), is stepped once per frame, applies the time limit, sorts out the transport and shape
// failures, and writes the one log line. Reading the reply into its record is left to the subclass.
class JsonRequest {
  public:
    JsonRequest(std::string url, std::optional<float> timeLimit, eng::Action failure,
                JsonParameters parameter, std::shared_ptr<eng::HttpClient> client);
    virtual ~JsonRequest() = default;
    JsonRequest(const JsonRequest&) = delete;
    JsonRequest& operator=(const JsonRequest&) = delete;

    // Sends the request and starts the clock.
    void Begin();
    // One frame's look at the transfer; true once the request has ended (action run, log written).
    bool Step();

    bool IsComplete() const { return isComplete_; }
    JsonConnectionStatus CurrentStatus() const { return status_; }
    const std::string& Log() const { return log_; }
    const std::string& Url() const { return url_; }

  protected:
    // Reads the JSON-shaped body; true when the reply succeeded and went to the success action.
    virtual bool DeliverReply(const std::string& text) = 0;
    void SetStatus(JsonConnectionStatus status) { status_ = status; }

  private:
    void OnWWWIsDone();
    void OnTimeOut();

    std::string url_;
    std::optional<float> timeLimit_;
    eng::Action failure_;
    JsonParameters parameter_;
    std::shared_ptr<eng::HttpClient> client_;
    std::shared_ptr<const eng::HttpRequest> www_;
    JsonControllerBase::PostLog post_;
    std::chrono::steady_clock::time_point start_;
    JsonConnectionStatus status_ = JsonConnectionStatus::Connecting;
    bool isComplete_ = false;
    std::string log_;
};

}  // namespace Orrin::Json
