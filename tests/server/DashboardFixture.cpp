/*
 * Seeds a server with a week of play through its public endpoints and gives tests the means to
 * sign in and read the dashboard. SetUp registers players and posts their history while moving the
 * fixture's clock forward, so the server dates each record by the day it stands for. SignIn, Page
 * and Figures then form a chain: the cookie from the first opens the page, and the last turns its
 * HTML into a map. The totals that other tests expect follow from the calls in SetUp, so changing
 * one call changes those numbers.
 */
#include "DashboardFixture.h"

#include <httplib.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "server/DateTimeText.h"

namespace bwserver::test {

void DashboardFixture::SetUp() {
    ServerFixture::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be checked here
    // before the server is used.
    if (IsSkipped()) return;
    // Noon of today, so a day's plays stay on that day in any zone offset below twelve hours.
    const std::int64_t midnight = *DateTimeText::Parse(DateTimeText::FormatDate(Now()));
    clock_ = midnight + 12 * 3600;
    firstDay_ = DateTimeText::FormatDate(Now()).substr(0, 10);
    secondDay_ = DateTimeText::FormatDate(Now() + 86400).substr(0, 10);
    // Seven days after the first, so a range from firstDay_ to lastDay_ spans eight calendar days.
    // Counting from noon also keeps the dates right when a clock change shifts the hour by one.
    lastDay_ = DateTimeText::FormatDate(Now() + 7 * 86400).substr(0, 10);

    const std::string a = RegisterPlayer(), b = RegisterPlayer(), c = RegisterPlayer();
    // The dashboard counts result 0 as a clear, 2 as a fail and 3 as a quit. Stage 1 thus has two
    // clears with 40 and 20 seconds left, averaging 30; the 33 of the quit stays out.
    Stage(a, 1, 0, 40, 0, 3, "1,0,2");
    Stage(b, 1, 0, 20, 0, 2, "0,1,0");
    Stage(c, 1, 3, 33, 0, 0);
    Stage(a, 2, 2, 0, 0, 0, "2,0,0");
    Diamond(a, "ログインボーナス", 10, 10);
    Diamond(b, "ログインボーナス", 10, 10);
    // A negative change is a spend: 10 earned minus 5 leaves the 5 given as the rest.
    Diamond(a, "シャッフル購入", -5, 5);
    Video(b, "ライフ回復");
    Hit("screenview", "cd", "Title");
    Hit("screenview", "cd", "Game");
    Hit("event", "ea", "Interstitial");
    // Starts come from analytics events and plays from the history, so stage 1 shows 4 starts but
    // 3 plays.
    for (int start = 0; start < 4; ++start) GameEvent("Stage", "Start", "1", "");
    GameEvent("Stage", "Start", "2", "");
    GameEvent("LoginBonus", "Life", "1", "1");
    GameEvent("LoginBonus", "Diamond", "2", "10");
    Advance(86400);
    // The first player returns on the second day, the only next-day return among four players:
    // 25%.
    Stage(a, 2, 0, 12, 0, 1);
    // One day plus six puts the clock on lastDay_.
    Advance(6 * 86400);
    Stage(b, 3, 1, 5, 0, 0);
    Video(b, "ライフ回復");
    const std::string d = RegisterPlayer();
    // The only play on version 2.0.0, so a filter on 1.0.0 must make stage 5 disappear.
    Stage(d, 5, 0, 50, 0, 3, "0,0,0", "2.0.0");
    seededUntil_ = Now();
    SetPassword(Password);
}

void DashboardFixture::SetPassword(const std::string& password) {
    const std::string file = (directory_ / "password.txt").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(file) << password << "\n";
    std::string output;
    ASSERT_EQ(Admin({"operator-password", "--password-file", file}, &output), 0) << output;
}

// The items text holds the use count of each item in order: "1,0,2" becomes use_item_1=1,
// use_item_2=0 and use_item_3=2. Clear time, deleted blocks, total stars and continues are the
// same for every play.
void DashboardFixture::Stage(const std::string& id, int stage, int result, int remain, int oldStar,
                             int getStar, const std::string& items, const std::string& version) {
    Fields fields = {{"generate_id", id},
                     {"stage_id", std::to_string(stage)},
                     {"result", std::to_string(result)},
                     {"remain_time", std::to_string(remain)},
                     {"clear_time", "60"},
                     {"delete_block", "20"},
                     {"old_star", std::to_string(oldStar)},
                     {"get_star", std::to_string(getStar)},
                     {"all_star", "3"}};
    std::stringstream list(items);
    std::string count;
    for (int i = 1; std::getline(list, count, ','); ++i)
        fields.emplace_back("use_item_" + std::to_string(i), count);
    for (int i = 1; i <= 3; ++i) fields.emplace_back("use_continue_" + std::to_string(i), "0");
    fields.insert(fields.end(), {{"debug", "0"}, {"version", "1"}, {"app_ver", version}});
    Answer answer = Post("/History/InsertStage", fields);
    ASSERT_TRUE(answer.Ok()) << answer.body;
}

// The sign of add tells earning from spending, and rest is the balance afterwards. The type id is
// the same for all, so only the name tells the kinds apart.
void DashboardFixture::Diamond(const std::string& id, const std::string& name, int add, int rest) {
    ASSERT_TRUE(Post("/History/InsertDiamond", {{"generate_id", id},
                                                {"type_name", name},
                                                {"type_id", "1"},
                                                {"add_num", std::to_string(add)},
                                                {"rest_num", std::to_string(rest)},
                                                {"debug", "0"},
                                                {"app_ver", "1.0.0"}})
                    .Ok());
}

void DashboardFixture::Video(const std::string& id, const std::string& name) {
    ASSERT_TRUE(Post("/History/InsertVideo", {{"generate_id", id},
                                              {"type_name", name},
                                              {"type_id", "1"},
                                              {"debug", "0"},
                                              {"app_ver", "1.0.0"}})
                    .Ok());
}

// The caller names the field that carries the value, as screen views and events use different
// ones. Events also need a category, which is "Ad" here.
void DashboardFixture::Hit(const std::string& type, const std::string& field, const std::string& value) {
    Fields fields = {{"v", "1"},        {"t", type},     {"tid", "UA-1-1"},
                     {"cid", "device"}, {"av", "1.0.0"}, {field, value}};
    if (type == "event") fields.emplace_back("ec", "Ad");
    ASSERT_TRUE(Post("/collect", fields).Ok());
}

void DashboardFixture::GameEvent(const std::string& category, const std::string& action,
                                 const std::string& label, const std::string& value) {
    Fields fields = {{"v", "1"},       {"t", "event"}, {"tid", "UA-1-1"}, {"cid", "device"},
                     {"ec", category}, {"ea", action}, {"el", label}};
    // An event without a value leaves the field out instead of sending it empty.
    if (!value.empty()) fields.emplace_back("ev", value);
    ASSERT_TRUE(Post("/collect", fields).Ok());
}

// Returns 0 when no response came at all. The client does not follow redirects by default, so a
// successful sign-in shows as its own 303.
int DashboardFixture::SignIn(const std::string& password, std::string* cookie, std::string* body) {
    httplib::Client client("127.0.0.1", server_->Port());
    auto result =
        client.Post("/admin/login", Encode({{"password", password}}), "application/x-www-form-urlencoded");
    if (!result) return 0;
    if (body) *body = result->body;
    if (cookie) {
        // Keeps only the name=value pair: "bw_admin=abc; Path=/" becomes "bw_admin=abc". With no
        // such header the cookie ends up empty.
        const std::string set = result->get_header_value("Set-Cookie");
        *cookie = set.substr(0, set.find(';'));
    }
    return result->status;
}

std::string DashboardFixture::Page(const std::string& query, const std::string& cookie) {
    httplib::Client client("127.0.0.1", server_->Port());
    httplib::Headers headers;
    // An empty cookie sends no header at all, as a browser without a session would.
    if (!cookie.empty()) headers.emplace("Cookie", cookie);
    auto result = client.Get(("/admin?" + query).c_str(), headers);
    return result ? result->body : std::string();
}

std::map<std::string, std::string> DashboardFixture::Figures(const std::string& html) {
    std::map<std::string, std::string> figures;
    // The attribute must be the last in its tag, since the pattern wants the bracket right after
    // the closing quote. The text runs up to the next tag: data-figure="stage:1:plays">3< gives
    // "3" for "stage:1:plays". A repeated name keeps its last value.
    static const std::regex cell("data-figure=\"([^\"]+)\">([^<]*)<");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), cell); it != std::sregex_iterator(); ++it) {
        figures[(*it)[1]] = (*it)[2];
    }
    return figures;
}

}  // namespace bwserver::test
