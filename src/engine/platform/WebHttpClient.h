#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HttpClient.h"

struct emscripten_fetch_t;

namespace eng {

// HTTP through the browser's fetch: the page's own origin answers, so requests need no CORS. Transfers run
// in the browser between frames; Poll() hands the ended ones to their requests.
class WebHttpClient : public HttpClient {
  public:
    WebHttpClient();
    ~WebHttpClient() override;

    std::shared_ptr<const HttpRequest> Get(const std::string& url) override;
    std::shared_ptr<const HttpRequest> Post(const std::string& url, const HttpForm& form) override;
    void Poll() override;
    std::size_t RunningCount() const override { return transfers_.size(); }
    // The browser keeps its own connections.
    bool CloseIdleConnections() override { return transfers_.empty(); }

  private:
    struct Transfer;
    std::shared_ptr<const HttpRequest> Start(HttpRequest::Method method, const std::string& url,
                                             std::string body);
    static void Ended(emscripten_fetch_t* fetch);

    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace eng
