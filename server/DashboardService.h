#pragma once

#include <string>

#include "server/OperatorLogin.h"
#include "server/ServiceContext.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace bwserver {

// The operator dashboard at /admin: the sign-in form, the figures page with its date and version
// filter, and sign-out. Only a signed-in operator (a session cookie from the right password) sees
// figures; everyone else gets the sign-in form.
class DashboardService {
  public:
    static constexpr const char* CookieName = "bw_admin";
    // The longest range one page shows.
    static constexpr int MaxDays = 366;
    static constexpr int DefaultDays = 30;

    explicit DashboardService(ServiceContext context);

    void Install(httplib::Server& server);

  private:
    void Show(const httplib::Request& request, httplib::Response& response);
    void SignIn(const httplib::Request& request, httplib::Response& response);
    void SignOut(const httplib::Request& request, httplib::Response& response);
    static std::string SessionToken(const httplib::Request& request);

    ServiceContext context_;
    OperatorLogin login_;
};

}  // namespace bwserver
