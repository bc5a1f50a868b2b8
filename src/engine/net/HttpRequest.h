#pragma once

#include <string>

namespace eng {

class DesktopHttpClient;

// One HTTP transfer as the caller sees it: filled in by its HttpClient while polled, read-only outside.
class HttpRequest {
  public:
    enum class Method { Get, Post };

    HttpRequest(Method method, std::string url);

    // A request that has already ended this way, for code that stands in for the network (tests, fakes).
    static HttpRequest Completed(std::string url, long statusCode, std::string body, std::string error = {});

    Method GetMethod() const { return method_; }
    const std::string& Url() const { return url_; }
    // True once the transfer has ended, whatever the outcome.
    bool IsDone() const { return done_; }
    // The HTTP status of the reply; 0 until a reply arrived or when none did.
    long StatusCode() const { return statusCode_; }
    // The reply body received so far (complete once IsDone()).
    const std::string& Body() const { return body_; }
    // Why the transfer failed; empty when it succeeded. HTTP statuses of 300 and above count as failures.
    const std::string& Error() const { return error_; }
    bool HasError() const { return !error_.empty(); }

  private:
    friend class DesktopHttpClient;

    Method method_;
    std::string url_;
    bool done_ = false;
    long statusCode_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace eng
