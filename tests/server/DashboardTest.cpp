/*
 * Checks the dashboard over plain HTTP, without a browser: the numbers of the seeded week, the day
 * and version filters, and who gets in. Tests sign in for a cookie, fetch a page with it and
 * compare the figures found in its HTML; a page without figures stands for a visitor who is not
 * signed in. Time passes only by moving the fixture's clock, so locks and sessions run out without
 * waiting.
 */
#include <fstream>

#include "DashboardFixture.h"
#include "server/OperatorLogin.h"

namespace bwserver::test {
namespace {

class DashboardTest : public DashboardFixture {};

TEST_F(DashboardTest, TheFiguresMatchTheSeededWeek) {
    std::string cookie;
    ASSERT_EQ(SignIn(Password, &cookie), 303);
    const auto figures = Figures(Page("from=" + firstDay_ + "&to=" + lastDay_, cookie));
    // Follows from the plays in DashboardFixture::SetUp. Stars on stage 1 are averaged over its
    // two clears, (3 + 2) / 2 = 2.50, and the item counts add up over its plays, so stop is 2 + 0.
    // The "last" figures place each player at the latest stage played: the third at 1, the first
    // at 2, the second at 3.
    const std::map<std::string, std::string> expected = {
        {"retention:joined", "4"},
        {"retention:day1", "1"},
        {"retention:day7", "1"},
        {"retention:day1-rate", "25%"},
        {"active:" + firstDay_ + ":players", "3"},
        {"active:" + secondDay_ + ":players", "1"},
        {"active:" + lastDay_ + ":players", "2"},
        {"new:" + firstDay_ + ":players", "3"},
        {"new:" + lastDay_ + ":players", "1"},
        {"stage:1:players", "3"},
        {"stage:1:starts", "4"},
        {"stage:2:starts", "1"},
        {"bonus:" + firstDay_ + ":Life", "1"},
        {"bonus:" + firstDay_ + ":Diamond", "10"},
        {"stage:1:plays", "3"},
        {"stage:1:clears", "2"},
        {"stage:1:fails", "0"},
        {"stage:1:quits", "1"},
        {"stage:1:time-left", "30"},
        {"stage:1:stars", "2.50"},
        {"stage:1:shuffle", "1"},
        {"stage:1:hint", "1"},
        {"stage:1:stop", "2"},
        {"stage:2:clears", "1"},
        {"stage:2:fails", "1"},
        {"stage:2:time-left", "12"},
        {"stage:2:shuffle", "2"},
        {"stage:1:last", "1"},
        {"stage:2:last", "1"},
        {"stage:3:last", "1"},
        {"stage:5:clears", "1"},
        {"earned:" + firstDay_ + ":ログインボーナス", "20"},
        {"spent:" + firstDay_ + ":シャッフル購入", "5"},
        {"videos:" + firstDay_ + ":ライフ回復", "1"},
        {"videos:" + lastDay_ + ":ライフ回復", "1"},
        {"ads:" + firstDay_ + ":Interstitial", "1"},
        {"screens:" + firstDay_ + ":Title", "1"},
    };
    for (const auto& [name, value] : expected) {
        auto found = figures.find(name);
        // Fatal, since the next line dereferences the iterator.
        ASSERT_NE(found, figures.end()) << name;
        EXPECT_EQ(found->second, value) << name;
    }
}

TEST_F(DashboardTest, FiltersNarrowTheDaysAndTheVersion) {
    std::string cookie;
    ASSERT_EQ(SignIn(Password, &cookie), 303);
    auto oneVersion = Figures(Page("from=" + firstDay_ + "&to=" + lastDay_ + "&version=1.0.0", cookie));
    // Looked up with count, because the index operator would insert the missing name.
    EXPECT_EQ(oneVersion.count("stage:5:clears"), 0u) << "stage 5 was played only on 2.0.0";
    EXPECT_EQ(oneVersion["stage:1:plays"], "3");
    auto firstDay = Figures(Page("from=" + firstDay_ + "&to=" + firstDay_, cookie));
    EXPECT_EQ(firstDay["stage:2:plays"], "1") << "the second day's clear lies outside";
    EXPECT_EQ(firstDay.count("stage:3:plays"), 0u);
    // The fourth player joined on the last day, outside this range.
    EXPECT_EQ(firstDay["retention:joined"], "3");
    EXPECT_EQ(firstDay["retention:day7"], "1") << "a return after the range still counts for its cohort";
}

TEST_F(DashboardTest, OnlyTheRightPasswordOutsideALockGetsIn) {
    std::string refusedBody, body;
    EXPECT_EQ(SignIn("wrong password", nullptr, &refusedBody), 401);
    const std::string signInForm = Page("", "");
    EXPECT_EQ(Figures(signInForm).size(), 0u) << "without a session only the form is shown";
    EXPECT_NE(signInForm.find("name=\"password\""), std::string::npos);
    EXPECT_EQ(Figures(Page("", "bw_admin=forged")).size(), 0u);
    // With the failure above this makes five, which sets the lock. The right password is then
    // refused as well, and with the same body, so the answer does not reveal the lock.
    for (int attempt = 0; attempt < 4; ++attempt) EXPECT_EQ(SignIn("wrong password"), 401);
    EXPECT_EQ(SignIn(Password, nullptr, &body), 401) << "locked after five failures";
    EXPECT_EQ(body, refusedBody) << "a lock answers like a wrong password";
    // The lock has run out by the 31st second.
    Advance(31);
    std::string cookie;
    ASSERT_EQ(SignIn(Password, &cookie), 303);
    EXPECT_FALSE(Figures(Page("", cookie)).empty());
    // One second beyond the session's length; the same cookie that worked above now brings back
    // only the form.
    Advance(OperatorLogin::SessionSeconds + 1);
    EXPECT_TRUE(Figures(Page("", cookie)).empty()) << "sessions end";
}

TEST_F(DashboardTest, WithoutAPasswordSetNobodyGetsInAndShortOnesAreRefused) {
    // A fresh database has no operator password at all.
    TearDown();
    // Calls the base version directly, because DashboardFixture::SetUp would set a password again.
    // The framework's own TearDown at the end then belongs to this second SetUp.
    ServerFixture::SetUp();
    std::string unsetBody, wrongBody;
    EXPECT_EQ(SignIn("", nullptr, &unsetBody), 401);
    EXPECT_EQ(SignIn("anything at all", nullptr, &wrongBody), 401);
    // A server without a password must answer like one with a wrong password, even to an empty
    // one.
    EXPECT_EQ(unsetBody, wrongBody);
    const std::string file = (directory_ / "short.txt").string();
    std::ofstream(file) << "short\n";
    EXPECT_EQ(Admin({"operator-password", "--password-file", file}), 1);
    // The refused command must also leave nothing stored.
    EXPECT_TRUE(Column("SELECT value FROM operator_settings WHERE name = 'dashboard_password_hash'").empty());
}

}  // namespace
}  // namespace bwserver::test
