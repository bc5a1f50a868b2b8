#pragma once

#include <map>
#include <string>

#include "ServerFixture.h"

namespace bwserver::test {

// A server with a small known history for the operator dashboard: four players over a week, their
// plays, diamond changes, videos and analytics hits, and an operator password.
class DashboardFixture : public ServerFixture {
  protected:
    static constexpr const char* Password = "correct horse battery";

    void SetUp() override;

    // The first day of the seeded week, "yyyy-MM-dd".
    std::string firstDay_;
    std::string secondDay_;
    std::string lastDay_;
    // The time the seeding ended on; the clock is left there.
    std::int64_t seededUntil_ = 0;

    // Posts the password form; returns the status and, through the pointer, the session cookie.
    int SignIn(const std::string& password, std::string* cookie = nullptr, std::string* body = nullptr);
    // The dashboard page for the query ("from=...&to=...") with the cookie.
    std::string Page(const std::string& query, const std::string& cookie);
    // The page's figures by their data-figure names.
    static std::map<std::string, std::string> Figures(const std::string& html);
    void SetPassword(const std::string& password);

  private:
    void Stage(const std::string& id, int stage, int result, int remain, int oldStar, int getStar,
               const std::string& items = "0,0,0", const std::string& version = "1.0.0");
    void Diamond(const std::string& id, const std::string& name, int add, int rest);
    void Video(const std::string& id, const std::string& name);
    void Hit(const std::string& type, const std::string& field, const std::string& value);
    void GameEvent(const std::string& category, const std::string& action, const std::string& label,
                   const std::string& value);
};

}  // namespace bwserver::test
