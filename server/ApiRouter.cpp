/*
 * Builds the table that ties each service path to a service method and answers requests through
 * it. The constructor creates the services and fills routes_, and Install later registers each
 * entry for GET and POST on the HTTP server. Both end in Handle, which applies the path's address
 * limit if it has one, reads the body, parses the fields, calls the handler and turns its result
 * or exception into a JSON reply. The registered callbacks point back into the router, so it has
 * to outlive the server's use of them.
 */
#include "server/ApiRouter.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "server/FormFields.h"
#include "server/PresentService.h"
#include "server/Reply.h"
#include "server/ReportService.h"
#include "server/RequestError.h"
#include "server/SaveService.h"
#include "server/SettingsService.h"
#include "server/Store.h"
#include "server/StoreUnavailable.h"
#include "server/TakeoverService.h"
#include "server/UserService.h"

namespace bwserver {
namespace {

// One value per thread is enough because a request is started, answered and logged on the same
// thread; the next request there overwrites it.
thread_local std::chrono::steady_clock::time_point requestStart;

// A missing Content-Type is accepted, and only the prefix is compared so that parameters may
// follow: "application/x-www-form-urlencoded; charset=UTF-8" passes, "application/json" is
// answered with 415.
void RequireFormType(const httplib::Request& request) {
    std::string type = request.get_header_value("Content-Type");
    if (!type.empty() && type.rfind("application/x-www-form-urlencoded", 0) != 0) {
        throw RequestError("form bodies must be application/x-www-form-urlencoded", 415);
    }
}

// The body of a POST, read here rather than by the HTTP library, whose own form limit is far below
// the body limit (the library still refuses bodies over that with 413).
std::string ReadBody(const httplib::Request& request, const httplib::ContentReader& reader,
                     std::size_t maxBodyBytes) {
    RequireFormType(request);
    std::string body;
    bool read = reader([&](const char* data, std::size_t length) {
        body.append(data, length);
        return true;
    });
    if (!read) {
        // The reader reports only that it failed, so the declared length picks the status. With a
        // limit of 1000, a Content-Length of 5000 gives 413, while 800 means the body ended early
        // and gives 400. A missing header reads as 0 and also gives 400.
        bool tooLarge = request.get_header_value<uint64_t>("Content-Length") > maxBodyBytes;
        throw RequestError(tooLarge ? "request body too large" : "request body cut short",
                           tooLarge ? 413 : 400);
    }
    return body;
}

FormFields RequestFields(const httplib::Request& request, const std::string& body) {
    // A POST with an empty body falls through to the query string, just like a GET. The target
    // "/Save/Restore?a=1" yields "a=1"; a target without '?' is parsed as an empty form.
    if (request.method == "POST" && !body.empty()) return FormFields::Parse(body);
    std::size_t query = request.target.find('?');
    return FormFields::Parse(query == std::string::npos ? std::string_view()
                                                        : std::string_view(request.target).substr(query + 1));
}

// The path as it may appear in a log line: control characters masked, length capped.
std::string LoggedPath(const std::string& path) {
    std::string logged = path.substr(0, 200);
    for (char& c : logged) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // masked too, which would spoil UTF-8 paths.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return logged;
}

}  // namespace

// context_ is declared before the services in the class, so it is already initialised when they
// are built from it.
ApiRouter::ApiRouter(ServiceContext context, bool logRequests, ClientAddress clientAddress)
    : context_(std::move(context)),
      logRequests_(logRequests),
      clientAddress_(std::move(clientAddress)),
      users_(std::make_unique<UserService>(context_)),
      saves_(std::make_unique<SaveService>(context_)),
      takeovers_(std::make_unique<TakeoverService>(context_)),
      presents_(std::make_unique<PresentService>(context_)),
      reports_(std::make_unique<ReportService>(context_)),
      settings_(std::make_unique<SettingsService>(context_)) {
    // The handlers hold raw service pointers; the unique_ptr members keep the services in place
    // for as long as routes_ exists.
    auto bind = [](auto* service, auto method) {
        return [service, method](const FormFields& form) { return (service->*method)(form); };
    };
    Add("/User/Register", bind(users_.get(), &UserService::Register));
    Add("/User/Login", bind(users_.get(), &UserService::Login));
    Add("/General/GetGeneralList", bind(settings_.get(), &SettingsService::GetGeneralList));
    Add("/History/InsertStage", bind(reports_.get(), &ReportService::InsertStage));
    Add("/History/InsertDiamond", bind(reports_.get(), &ReportService::InsertDiamond));
    Add("/History/InsertVideo", bind(reports_.get(), &ReportService::InsertVideo));
    Add("/History/InsertError", bind(reports_.get(), &ReportService::InsertError));
    Add("/Takeover/CheckLinkId", bind(takeovers_.get(), &TakeoverService::CheckLinkId));
    Add("/Takeover/Register", bind(takeovers_.get(), &TakeoverService::Register));
    Add("/Takeover/ChangeLinkId", bind(takeovers_.get(), &TakeoverService::ChangeLinkId));
    Add("/Takeover/ChangePassword", bind(takeovers_.get(), &TakeoverService::ChangePassword));
    Add("/Takeover/Load", bind(takeovers_.get(), &TakeoverService::Load));
    Add("/Takeover/GetLinkJson", bind(takeovers_.get(), &TakeoverService::GetLinkJson));
    Add("/Present/LoadPresentList", bind(presents_.get(), &PresentService::LoadPresentList));
    Add("/Present/LoadPresentHistoryList", bind(presents_.get(), &PresentService::LoadPresentHistoryList));
    Add("/Present/GetPresent", bind(presents_.get(), &PresentService::GetPresent));
    Add("/Save/Save", bind(saves_.get(), &SaveService::Save));
    Add("/Save/Restore", bind(saves_.get(), &SaveService::Restore));
    Add("/InstallReferrer/Register", bind(reports_.get(), &ReportService::RegisterReferrer));
    Add("/FeedBack/Send", bind(reports_.get(), &ReportService::SendFeedback));
    Add("/Incentive/GetIncentiveList", bind(settings_.get(), &SettingsService::GetIncentiveList));
    Add("/Ad/GetAdList", bind(settings_.get(), &SettingsService::GetAdList));
    Add("/Ad/InsertAdvertisingId", bind(reports_.get(), &ReportService::InsertAdvertisingId));
    // Checking IDs one by one must not become a way to list them; players behind one address share this.
    addressLimits_["/Takeover/CheckLinkId"] = std::make_unique<RateLimiter>(60, 120);
}

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// complete types to delete them.
ApiRouter::~ApiRouter() = default;

// Routes may only be added before Install, which hands out references to the elements of routes_;
// a growing vector would leave them dangling.
void ApiRouter::Add(const std::string& path, Handler handler) {
    routes_.emplace_back(path, std::move(handler));
}

std::vector<std::string> ApiRouter::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, handler] : routes_) paths.push_back(path);
    return paths;
}

void ApiRouter::MarkRequestStart() {
    requestStart = std::chrono::steady_clock::now();
}

void ApiRouter::Handle(const std::string& path, const Handler& handler, const httplib::Request& request,
                       httplib::Response& response, const httplib::ContentReader* reader) {
    nlohmann::json reply;
    try {
        auto limit = addressLimits_.find(path);
        if (limit != addressLimits_.end()) {
            bool allowed = false;
            const std::string client =
                clientAddress_.Of(request.remote_addr, request.get_header_value("X-Forwarded-For"));
            // The limit is checked before the body is read, so a refused call costs no upload. The
            // callback only records the verdict, and the 429 is thrown once the transaction has
            // returned.
            context_.store.Transact([&](StoreSession& session) {
                allowed = limit->second->Allow(session, path, client, context_.now());
            });
            if (!allowed) throw RequestError("too many requests from this address; try again later", 429);
        }
        std::string body = reader ? ReadBody(request, *reader, maxBodyBytes_) : std::string();
        FormFields form = RequestFields(request, body);
        nlohmann::json own = handler(form);
        reply = Reply::Success(context_.now());
        // The handler's fields are merged over the success reply, so a key present in both takes
        // the handler's value. The handler has to return a JSON object: update throws on anything
        // else, which ends as a 500.
        reply.update(own);
    } catch (const RequestError& error) {
        response.status = error.Status();
        reply = Reply::Failure(error.what(), context_.now());
    } catch (const StoreUnavailable& error) {
        eng::Log::Error("server: " + LoggedPath(request.path) + " unavailable: " + error.what());
        response.status = 503;
        response.set_header("Retry-After", "1");
        reply = Reply::Failure("the server is busy; try again shortly", context_.now());
    } catch (const std::exception& error) {
        eng::Log::Error("server: " + LoggedPath(request.path) + " failed: " + error.what());
        response.status = 500;
        reply = Reply::Failure("internal server error", context_.now());
    }
    response.set_content(Reply::Text(reply), "application/json; charset=utf-8");
}

void ApiRouter::Install(httplib::Server& server, std::size_t maxBodyBytes) {
    // Kept for ReadBody, which needs the same limit as the server to tell an oversized body from a
    // broken one.
    maxBodyBytes_ = maxBodyBytes;
    server.set_payload_max_length(maxBodyBytes);
    for (const auto& [path, handler] : routes_) {
        // path and handler are captured by reference to the routes_ element, not to the loop's own
        // bindings, so they stay valid after the loop ends.
        auto route = [this, &path = path, &handler = handler](const httplib::Request& request,
                                                              httplib::Response& response) {
            Handle(path, handler, request, response, nullptr);
        };
        // Taking a ContentReader selects the library's overload that leaves the body unread until
        // Handle asks for it.
        auto post = [this, &path = path, &handler = handler](const httplib::Request& request,
                                                             httplib::Response& response,
                                                             const httplib::ContentReader& reader) {
            Handle(path, handler, request, response, &reader);
        };
        server.Get(path, route);
        server.Post(path, post);
    }
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        // Requests that get as far as routing have their clock restarted here, replacing any value
        // from MarkRequestStart. Returning Unhandled lets normal routing go on.
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Unknown paths, oversized bodies and other refusals of the HTTP layer still get a JSON error reply.
    httplib::Server::HandlerWithResponse errorReply = [this](const httplib::Request&,
                                                             httplib::Response& response) {
        // The library also calls this for error statuses that Handle has set. Those replies
        // already have a body, and it must not be replaced by the generic text.
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        std::string message = response.status == 404   ? "unknown action"
                              : response.status == 413 ? "request body too large"
                                                       : "bad request";
        response.set_content(Reply::Text(Reply::Failure(message, context_.now())),
                             "application/json; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    };
    server.set_error_handler(errorReply);
    if (logRequests_) {
        server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart)
                    .count();
            char line[64];
            std::snprintf(line, sizeof line, " %d %.1f ms", response.status, ms);
            // request.path excludes the query string, so the fields of a GET stay out of the log.
            // It is already percent-decoded, so "%0A" arrives as a real line break and LoggedPath
            // has to mask it.
            eng::Log::Info("server: " + request.method + " " + LoggedPath(request.path) + line);
        });
    }
}

}  // namespace bwserver
