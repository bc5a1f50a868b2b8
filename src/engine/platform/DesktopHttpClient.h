#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/HttpClient.h"

namespace eng {

// The desktop's HTTP client over libcurl. It runs transfers side by side without threads of its own:
// each Poll() advances every running transfer as far as it can without waiting, so it can be called
// once per frame on the main thread.
// TLS peers are verified, redirects are not followed (a 3xx reply ends as an error), only http and
// https are spoken, and a reply larger than the limit is cut off and reported as an error.
class DesktopHttpClient : public HttpClient {
  public:
    struct Limits {
        std::chrono::milliseconds connectTimeout{10000};
        // Longest a whole transfer may take; zero lets it run until the peer ends it.
        std::chrono::milliseconds transferTimeout{0};
        std::size_t maxReplyBytes = 4 * 1024 * 1024;
    };

    DesktopHttpClient();
    explicit DesktopHttpClient(Limits limits);
    // Abandons the transfers still running; their requests end with an error.
    ~DesktopHttpClient() override;
    DesktopHttpClient(const DesktopHttpClient&) = delete;
    DesktopHttpClient& operator=(const DesktopHttpClient&) = delete;

    std::shared_ptr<const HttpRequest> Get(const std::string& url) override;
    // Posts the form's fields URL-encoded.
    std::shared_ptr<const HttpRequest> Post(const std::string& url, const HttpForm& form) override;
    // Advances every running transfer without blocking and finishes those that ended. A request whose
    // caller has let go of it still runs to its end; its result is then dropped.
    void Poll() override;
    std::size_t RunningCount() const override { return transfers_.size(); }
    // Closes the connections kept open for reuse; false (nothing closed) while transfers are running.
    bool CloseIdleConnections() override;
    const Limits& GetLimits() const { return limits_; }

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
