#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ClientAddress.h"
#include "server/RateLimiter.h"
#include "server/ServiceContext.h"

namespace httplib {
class Server;
struct Request;
struct Response;
class ContentReader;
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

    ApiRouter(ServiceContext context, bool logRequests, ClientAddress clientAddress = {});
    ~ApiRouter();

    // Routes every path on the server; bodies over the limit are refused with 413.
    void Install(httplib::Server& server, std::size_t maxBodyBytes);
    // Starts the clock of the request about to be answered on this thread, for its log line; the HTTP
    // layer's own refusals are timed from here too.
    static void MarkRequestStart();
    std::vector<std::string> Paths() const;

  private:
    void Add(const std::string& path, Handler handler);
    // `reader` reads a POST body; null for a GET, whose fields come in the query.
    void Handle(const std::string& path, const Handler& handler, const httplib::Request& request,
                httplib::Response& response, const httplib::ContentReader* reader);

    ServiceContext context_;
    bool logRequests_;
    ClientAddress clientAddress_;
    std::size_t maxBodyBytes_ = 0;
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
