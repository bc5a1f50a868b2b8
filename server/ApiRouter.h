#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/RateLimiter.h"
#include "server/ServiceContext.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace bwserver {

class FormFields;
class UserService;
class SaveService;
class TakeoverService;
class PresentService;
class ReportService;
class SettingsService;

// Maps every service path to its handler, turns request fields into calls and results into JSON replies,
// and writes one log line per request (method, path, status, time; never bodies).
class ApiRouter {
  public:
    using Handler = std::function<nlohmann::json(const FormFields&)>;

    ApiRouter(ServiceContext context, bool logRequests);
    ~ApiRouter();

    void Install(httplib::Server& server);
    std::vector<std::string> Paths() const;

  private:
    void Add(const std::string& path, Handler handler);
    void Handle(const std::string& path, const Handler& handler, const httplib::Request& request,
                httplib::Response& response);

    ServiceContext context_;
    bool logRequests_;
    std::unique_ptr<UserService> users_;
    std::unique_ptr<SaveService> saves_;
    std::unique_ptr<TakeoverService> takeovers_;
    std::unique_ptr<PresentService> presents_;
    std::unique_ptr<ReportService> reports_;
    std::unique_ptr<SettingsService> settings_;
    std::vector<std::pair<std::string, Handler>> routes_;
    // Paths that one address may call only so often (answered 429 beyond that).
    std::map<std::string, std::unique_ptr<RateLimiter>> addressLimits_;
};

}  // namespace bwserver
