#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"

namespace eng {

// Runs HTTP transfers side by side without threads of its own: each Poll() advances every running
// transfer as far as it can without waiting, so it can be called once per frame on the main thread.
// TLS peers are verified, redirects are not followed (a 3xx reply ends as an error), only http and
// https are spoken, and a reply larger than the limit is cut off and reported as an error.
class HttpClient {
  public:
    struct Limits {
        std::chrono::milliseconds connectTimeout{10000};
        // Longest a whole transfer may take; zero lets it run until the peer ends it.
        std::chrono::milliseconds transferTimeout{0};
        std::size_t maxReplyBytes = 4 * 1024 * 1024;
    };

    HttpClient();
    explicit HttpClient(Limits limits);
    // Abandons the transfers still running; their requests end with an error.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<const HttpRequest> Get(const std::string& url);
    // Posts the form's fields URL-encoded.
    std::shared_ptr<const HttpRequest> Post(const std::string& url, const HttpForm& form);
    // Advances every running transfer without blocking and finishes those that ended. A request whose
    // caller has let go of it still runs to its end; its result is then dropped.
    void Poll();
    std::size_t RunningCount() const { return transfers_.size(); }
    // Closes the connections kept open for reuse; false (nothing closed) while transfers are running.
    bool CloseIdleConnections();
    const Limits& GetLimits() const { return limits_; }

    // The client the game shares; polled by whoever waits on one of its requests.
    static HttpClient& Shared();

  private:
    struct Transfer;

    std::shared_ptr<const HttpRequest> Start(std::shared_ptr<HttpRequest> request,
                                             const std::string* postBody);
    void Finish(void* easy, int curlCode);
    static void Fail(HttpRequest& request, std::string error);

    Limits limits_;
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace eng
