/*
 * Opens the operator page in a real browser and checks what ends up in the document after sign-in.
 * SetUp starts the seeded server, then the browser, and the tests talk to the page only through
 * JavaScript expressions. Since form submission and page loading run on their own time, each step
 * waits for an element of the next page before reading anything from it.
 */
#include <cstdlib>
#include <filesystem>

#include "ChromiumPipe.h"
#include "DashboardFixture.h"

namespace bwserver::test {
namespace {

// The operator dashboard as a browser shows it: the real page in headless Chromium over the seeded week.
class DashboardBrowserTest : public DashboardFixture {
  protected:
    void SetUp() override {
        // Checked before the base SetUp, so a machine without the browser skips without starting a
        // server or seeding it.
        if (!ChromiumPipe::Installed()) GTEST_SKIP() << ChromiumPipe::Executable << " is not installed";
        DashboardFixture::SetUp();
        ASSERT_TRUE(browser.Start(directory_ / "profile", 1280, 2000)) << "chromium did not answer";
        base = server_->BaseUrl();
    }
    void SignInWith(const std::string& password) {
        browser.Navigate(base + "/admin");
        ASSERT_TRUE(browser.WaitFor("document.querySelector('input[name=password]')"));
        // Dumping the password as JSON yields a quoted, escaped string literal that JavaScript
        // accepts. The closing "true" gives the expression a plain result. Submitting only starts
        // the navigation, so the caller must wait for the page it expects.
        browser.Evaluate(
            "document.querySelector('input[name=password]').value = " + nlohmann::json(password).dump() +
            "; document.getElementById('login').submit(); true");
    }
    // Where the page's screenshot is kept: BW_SCREENSHOT_DIR when set, else the test's own folder.
    std::filesystem::path ShotFolder() {
        const char* folder = std::getenv("BW_SCREENSHOT_DIR");
        return folder ? std::filesystem::path(folder) : directory_;
    }

    ChromiumPipe browser;
    std::string base;
};

TEST_F(DashboardBrowserTest, AWrongPasswordIsRefusedOnThePage) {
    SignInWith("not the password");
    ASSERT_TRUE(browser.WaitFor("document.getElementById('message')"));
    EXPECT_EQ(browser.Evaluate("document.getElementById('dashboard') === null"), true);
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('[data-figure]').length"), 0);
}

TEST_F(DashboardBrowserTest, ThePageDrawsItsChartsAndShowsTheSeededNumbers) {
    SignInWith(Password);
    // The session cookie must have arrived before the next Navigate, or that would show the
    // sign-in form again.
    ASSERT_TRUE(browser.WaitFor("document.getElementById('dashboard')"));
    browser.Navigate(base + "/admin?from=" + firstDay_ + "&to=" + lastDay_);
    ASSERT_TRUE(browser.WaitFor("document.getElementById('dashboard')"));
    const nlohmann::json shown = browser.Evaluate(
        "Object.fromEntries([...document.querySelectorAll('[data-figure]')]"
        ".map(e => [e.dataset.figure, e.textContent]))");
    const std::map<std::string, std::string> expected = {
        {"retention:joined", "4"},
        {"retention:day1-rate", "25%"},
        {"active:" + firstDay_ + ":players", "3"},
        {"stage:1:clears", "2"},
        {"stage:1:quits", "1"},
        {"stage:1:time-left", "30"},
        {"stage:2:fails", "1"},
        {"earned:" + firstDay_ + ":ログインボーナス", "20"},
        {"spent:" + firstDay_ + ":シャッフル購入", "5"},
        {"ads:" + firstDay_ + ":Interstitial", "1"},
    };
    // A figure absent from the page compares as "(missing)", so the failure names it and the
    // remaining ones are still checked.
    for (const auto& [name, value] : expected) EXPECT_EQ(shown.value(name, "(missing)"), value) << name;
    // Every chart is laid out at a real size and has drawn bars.
    EXPECT_EQ(
        browser.Evaluate("[...document.querySelectorAll('svg.chart')].every(s => s.getBoundingClientRect()"
                         ".width > 300)"),
        true);
    // Needed beside the width check, because every() is true for an empty list and would pass on a
    // page without charts.
    EXPECT_GE(browser.Evaluate("document.querySelectorAll('svg.chart').length").get<int>(), 12);
    EXPECT_GT(browser.Evaluate("document.querySelectorAll('svg.chart rect[fill]').length").get<int>(), 20);
    EXPECT_TRUE(browser.Screenshot(ShotFolder() / "dashboard.png"));
}

}  // namespace
}  // namespace bwserver::test
