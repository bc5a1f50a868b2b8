/*
 * Drives one HTTP transfer from sending to its ending by polling rather than blocking. Begin must
 * come before the first Step, since it creates www_ and starts the clock. Step then either reports
 * that the transfer is still running or ends it through OnWWWIsDone or OnTimeOut, after which
 * further calls just return true.
 */
#include "online/JsonRequest.h"

#include "engine/core/Log.h"

namespace Orrin::Json {

JsonRequest::JsonRequest(std::string url, std::optional<float> timeLimit, eng::Action failure,
                         JsonParameters parameter, std::shared_ptr<eng::HttpClient> client)
    : url_(std::move(url)),
      timeLimit_(timeLimit),
      failure_(std::move(failure)),
      parameter_(std::move(parameter)),
      client_(std::move(client)) {}

void JsonRequest::Begin() {
    eng::HttpForm form;
    bool hasForm = !parameter_.empty() && JsonControllerBase::DictionaryToWWWForm(form, post_, parameter_);
    www_ = hasForm ? client_->Post(url_, form) : client_->Get(url_);
    status_ = JsonConnectionStatus::Connecting;
    start_ = std::chrono::steady_clock::now();
}

bool JsonRequest::Step() {
    if (isComplete_) return true;
    client_->Poll();
    // Completion is checked before the clock, so a transfer found done after the limit still
    // counts as finished.
    if (www_->IsDone()) {
        OnWWWIsDone();
    } else if (timeLimit_ &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() >=
                   *timeLimit_) {
        OnTimeOut();
    } else {
        return false;
    }
    // Set after the action has run, so IsComplete is still false inside it.
    isComplete_ = true;
    // The transfer may still be running after a time-out; the client finishes it and drops the result.
    www_.reset();
    return true;
}

void JsonRequest::OnWWWIsDone() {
    bool succeeded = false;
    if (www_->HasError()) {
        status_ = JsonConnectionStatus::WWWError;
    } else if (!JsonControllerBase::IsJson(www_.get())) {
        status_ = JsonConnectionStatus::JsonLack;
    } else {
        succeeded = DeliverReply(www_->Body());
        // Replaces whatever status DeliverReply left behind, such as JsonDeserializationFailure.
        if (!succeeded) status_ = JsonConnectionStatus::Failure;
    }
    // Here the failure action runs before log_ is filled; OnTimeOut fills it first.
    if (!succeeded) eng::Invoke(failure_);
    log_ = std::string("JsonController : ") + StatusName(status_) + "\n" +
           JsonControllerBase::ToLog(*www_, post_);
    if (succeeded) {
        eng::Log::Info(log_);
    } else {
        eng::Log::Error(log_);
    }
}

void JsonRequest::OnTimeOut() {
    status_ = JsonConnectionStatus::TimeOut;
    log_ = "JsonController : TimeOut\n" + JsonControllerBase::ToLog(*www_, post_);
    eng::Log::Info(log_);
    eng::Invoke(failure_);
}

}  // namespace Orrin::Json
