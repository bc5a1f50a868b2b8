#pragma once

#include "engine/platform/HttpClient.h"

namespace eng {

// HTTP where there is no network: every request has failed by the time it is handed back.
class NullHttpClient : public HttpClient {
  public:
    std::shared_ptr<const HttpRequest> Get(const std::string& url) override;
    std::shared_ptr<const HttpRequest> Post(const std::string& url, const HttpForm& form) override;
    void Poll() override {}
    std::size_t RunningCount() const override { return 0; }
    bool CloseIdleConnections() override { return true; }
};

}  // namespace eng
