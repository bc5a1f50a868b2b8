#pragma once

// The fixture of the browser tests: the page served by the backend (or by a server of the test's own),
// loaded in headless Chromium at 390x844 with touch, with the game's own hooks to find what it shows.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "ChromiumPipe.h"
#include "server/EmbeddedServer.h"

namespace bwserver::test {

inline std::filesystem::path SiteFolder() {
    const char* configured = std::getenv("BW_WEB_SITE");
    return configured && *configured ? configured : BW_WEB_SITE;
}

// The published values of the running game ({} before it runs).
inline const std::string kSummary =
    "JSON.parse(Module._bw_web_summary ? UTF8ToString(Module._bw_web_summary()) : '{}')";

class WebBrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::is_regular_file(SiteFolder() / "boardwright.wasm")) {
            if (std::getenv("BW_WEB_REQUIRED")) FAIL() << "no browser build in " << SiteFolder();
            GTEST_SKIP() << "no browser build in " << SiteFolder()
                         << " (scripts/web.sh --build-only makes it)";
        }
        if (!ChromiumPipe::Installed() && std::getenv("BW_WEB_REQUIRED"))
            FAIL() << ChromiumPipe::Executable << " is not installed";
        if (!ChromiumPipe::Installed()) GTEST_SKIP() << ChromiumPipe::Executable << " is not installed";
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("bw_web_test_" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        std::filesystem::create_directories(BW_WEB_SHOTS);
        ServerOptions options;
        options.databasePath = (folder_ / "server.db").string();
        options.webRoot = SiteFolder().string();
        options.logRequests = false;
        // A browser keeps several connections open to a page's server at once.
        options.threads = 64;
        options.passwordCost = PasswordHasher::Cost::Minimum;
        server_ = std::make_unique<EmbeddedServer>(options);
        ASSERT_TRUE(server_->Start());
        browser_.UseSoftwareGl();
        ASSERT_TRUE(browser_.Start(folder_ / "profile", 390, 844, true));
    }

    void TearDown() override {
        if (HasFailure()) {
            for (const std::string& line : browser_.ConsoleLines()) std::cerr << "console: " << line << "\n";
        }
        server_.reset();
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    std::string Page(const std::string& query = "") const { return server_->BaseUrl() + "/" + query; }

    // Loads the page and waits for the game's first published scene; the seconds it took.
    double Load(const std::string& query = "") { return LoadFrom(Page(query)); }

    double LoadFrom(const std::string& url) {
        const auto start = std::chrono::steady_clock::now();
        browser_.Navigate(url);
        EXPECT_TRUE(WaitForScene("Title|Game")) << "the game never showed its first screen";
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    bool WaitForScene(const std::string& pattern) {
        return browser_.WaitFor("new RegExp('^(" + pattern + ")$').test(" + kSummary + ".scene)");
    }

    nlohmann::json Summary() { return browser_.Evaluate(kSummary); }

    void Shot(const std::string& name) {
        EXPECT_TRUE(browser_.Screenshot(std::filesystem::path(BW_WEB_SHOTS) / (name + ".png"))) << name;
    }

    // Taps the middle of an interface element once the game shows it.
    void TapElement(const std::string& path) {
        const std::string locate = "JSON.parse(Module.ccall('bw_web_locate', 'string', ['string'], [" +
                                   nlohmann::json(path).dump() + "]))";
        ASSERT_TRUE(browser_.WaitFor(locate + " !== null")) << path << " is never shown";
        nlohmann::json at = browser_.Evaluate(locate);
        browser_.Tap(at["x"].get<double>(), at["y"].get<double>());
    }

    // True when the script holds within the time, polled by the page itself.
    bool Within(const std::string& script, int milliseconds) {
        const nlohmann::json held = browser_.Evaluate(
            "new Promise(done => { const end = performance.now() + " + std::to_string(milliseconds) +
            "; const look = () => { let ok = false; try { ok = !!(" + script +
            "); } catch (e) {} if (ok || performance.now() > end) done(ok); else setTimeout(look, 50); }; "
            "look(); })");
        return held.is_boolean() && held.get<bool>();
    }

    // Lets the page run for a while (its own timer), as a player who waits.
    void Pause(int milliseconds) {
        browser_.Evaluate("new Promise(r => setTimeout(() => r(true), " + std::to_string(milliseconds) +
                          "))");
    }

    // A value the developer mode publishes (as a script reads it), or null.
    nlohmann::json Value(const std::string& name) {
        return browser_.Evaluate("JSON.parse(Module.ccall('bw_web_value', 'string', ['string'], [" +
                                 nlohmann::json(name).dump() + "]))");
    }

    // The local Euler angles of an object, in degrees.
    nlohmann::json Angles(const std::string& path) {
        return browser_.Evaluate("JSON.parse(Module.ccall('bw_web_angles', 'string', ['string'], [" +
                                 nlohmann::json(path).dump() + "]))");
    }

    // A screen pixel "X Y" as the game publishes it, in the page's CSS pixels.
    std::pair<double, double> CssPoint(const std::string& screenPoint) {
        double x = 0, y = 0;
        std::sscanf(screenPoint.c_str(), "%lf %lf", &x, &y);
        const nlohmann::json scale = browser_.Evaluate(
            "({x: Module.canvas.clientWidth / Module.canvas.width, y: Module.canvas.clientHeight / "
            "Module.canvas.height})");
        return {x * scale["x"].get<double>(), y * scale["y"].get<double>()};
    }

    std::string Locate(const std::string& path) {
        return "JSON.parse(Module.ccall('bw_web_locate', 'string', ['string'], [" +
               nlohmann::json(path).dump() + "]))";
    }

    // Taps the title's button until the stage select is up, taking the day's login bonus when it covers
    // the title (a first start each day brings it).
    void OpenStageSelectByTaps() {
        const std::string receive = "Canvas/LoginBonusDialog/Frame/ReceiveButton";
        const std::string stageSelect = "new RegExp('^StageSelect$').test(" + kSummary + ".scene)";
        for (int attempt = 0; attempt < 10; ++attempt) {
            // The dialog comes by the server's clock, a moment after the title is ready.
            if (Within(Locate(receive) + " !== null", 1500)) {
                Within("false", 800);
                TapElement(receive);
                Within(Locate(receive) + " === null", 3000);
                continue;
            }
            TapElement("Canvas/UI/StageSelectButton");
            if (Within(stageSelect, 3000)) return;
        }
        ADD_FAILURE() << "taps never opened the stage select: " << Summary().dump();
    }

    void ExpectNoConsoleErrors() {
        for (const std::string& error : browser_.ConsoleErrors()) ADD_FAILURE() << "console error: " << error;
    }

    std::filesystem::path folder_;
    std::unique_ptr<EmbeddedServer> server_;
    ChromiumPipe browser_;
};

}  // namespace bwserver::test
