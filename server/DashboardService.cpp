/*
 * Serves the operator pages under /admin: the dashboard, the sign-in and the sign-out. Show looks
 * for the session cookie, falls back to the sign-in form without a valid one, and otherwise turns
 * the query into a day range, reads the figures in one store transaction and renders them. SignIn
 * and SignOut set or clear the cookie and redirect to /admin.
 */
#include "server/DashboardService.h"

#include <httplib.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "server/DashboardPage.h"
#include "server/DateTimeText.h"
#include "server/FormFields.h"
#include "server/Store.h"

namespace bwserver {
namespace {

// Shown for a wrong password and for a form that cannot be parsed alike, so the reply does not
// tell them apart.
constexpr const char* Refusal = "The password was not accepted. Wait a little before trying again.";

// Midnight (local time) of a "yyyy-MM-dd" day, or nothing when the text is not one.
std::optional<std::int64_t> DayStart(const std::string& day) {
    // A missing parameter arrives as an empty string and ends here, which lets Show fall back to
    // its defaults.
    if (day.size() != 10) return std::nullopt;
    return DateTimeText::Parse(day + " 00:00:00");
}

std::string DayOf(std::int64_t time) {
    return DateTimeText::FormatDate(time).substr(0, 10);
}

// The local days from the first to the last, both included; noon steps keep clear of clock changes.
std::vector<std::string> DaysBetween(std::int64_t firstStart, std::int64_t lastStart) {
    std::vector<std::string> days;
    for (std::int64_t noon = firstStart + 12 * 3600; noon <= lastStart + 12 * 3600; noon += 86400) {
        days.push_back(DayOf(noon));
    }
    return days;
}

void Html(httplib::Response& response, const std::string& page, int status = 200) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    response.set_header("X-Frame-Options", "DENY");
    // Scripts and outside resources are blocked; inline styles are allowed because the page
    // carries its own style sheet.
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    response.set_content(page, "text/html; charset=utf-8");
}

}  // namespace

DashboardService::DashboardService(ServiceContext context) : context_(context), login_(context) {}

void DashboardService::Install(httplib::Server& server) {
    // The handlers capture this, so the service must outlive the server's use of them.
    server.Get("/admin", [this](const httplib::Request& request, httplib::Response& response) {
        Show(request, response);
    });
    server.Post("/admin/login", [this](const httplib::Request& request, httplib::Response& response) {
        SignIn(request, response);
    });
    server.Post("/admin/logout", [this](const httplib::Request& request, httplib::Response& response) {
        SignOut(request, response);
    });
}

// Splits the header at semicolons and strips leading spaces: "a=1; b=2" is tried as "a=1", then
// "b=2". The first match wins, and no match gives an empty token.
std::string DashboardService::SessionToken(const httplib::Request& request) {
    const std::string cookies = request.get_header_value("Cookie");
    const std::string prefix = std::string(CookieName) + "=";
    std::size_t start = 0;
    while (start < cookies.size()) {
        std::size_t end = cookies.find(';', start);
        if (end == std::string::npos) end = cookies.size();
        std::string part = cookies.substr(start, end - start);
        part.erase(0, part.find_first_not_of(' '));
        if (part.rfind(prefix, 0) == 0) return part.substr(prefix.size());
        start = end + 1;
    }
    return {};
}

void DashboardService::Show(const httplib::Request& request, httplib::Response& response) {
    const std::string token = SessionToken(request);
    if (token.empty() || !login_.IsSignedIn(token)) {
        Html(response, DashboardPage::SignIn(""));
        return;
    }
    const std::int64_t today = *DayStart(DayOf(context_.now()));
    std::int64_t last = DayStart(request.get_param_value("to")).value_or(today);
    // Without a start day the range is DefaultDays long, counting the last day itself.
    std::int64_t first =
        DayStart(request.get_param_value("from")).value_or(last - (DefaultDays - 1) * 86400LL);
    // Swap before limiting: the limit counts back from the later day, so it would not shorten a
    // reversed range. With first no later than last, the day list also has at least one entry.
    if (first > last) std::swap(first, last);
    first = std::max<std::int64_t>(first, last - (MaxDays - 1) * 86400LL);
    std::vector<std::string> days = DaysBetween(first, last);
    DashboardFilter filter;
    filter.from = first;
    // From midnight, 36 hours on is about noon of the next day, so this gives the midnight that
    // ends the last day even if that day has 23 or 25 hours.
    filter.to = *DayStart(DayOf(last + 36 * 3600));
    filter.appVersion = request.get_param_value("version").substr(0, 64);
    DashboardFigures figures;
    try {
        context_.store.Transact(
            [&](StoreSession& session) { figures = session.Analytics().Dashboard(filter); });
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("server: /admin failed: ") + error.what());
        Html(response, "<!DOCTYPE html><p>The figures could not be read.</p>", 500);
        return;
    }
    // The form shows the range actually used, after swapping and limiting, rather than what was
    // typed.
    DashboardPage::Query query{days.front(), days.back(), filter.appVersion};
    Html(response, DashboardPage::Figures(figures, query, days));
}

void DashboardService::SignIn(const httplib::Request& request, httplib::Response& response) {
    std::optional<std::string> token;
    try {
        token = login_.SignIn(FormFields::Parse(request.body).Text("password", 256));
    } catch (const std::exception&) {
        token.reset();
    }
    if (!token) {
        Html(response, DashboardPage::SignIn(Refusal), 401);
        return;
    }
    response.set_header("Set-Cookie", std::string(CookieName) + "=" + *token +
                                          "; Path=/admin; HttpOnly; SameSite=Strict; Max-Age=" +
                                          std::to_string(OperatorLogin::SessionSeconds));
    // Status 303 makes the browser fetch /admin with GET, so a reload does not post the password
    // again.
    response.set_redirect("/admin", 303);
}

void DashboardService::SignOut(const httplib::Request& request, httplib::Response& response) {
    login_.SignOut(SessionToken(request));
    // The name and path must match those set at sign-in, or the browser would keep the old cookie.
    response.set_header("Set-Cookie",
                        std::string(CookieName) + "=; Path=/admin; HttpOnly; SameSite=Strict; Max-Age=0");
    response.set_redirect("/admin", 303);
}

}  // namespace bwserver
