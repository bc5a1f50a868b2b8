// The game as a phone's browser runs it: the page served by the backend, loaded in headless Chromium at
// 390x844 with touch, played through taps and the game's own start options, its progress kept across a
// reload. A screenshot of every step is kept in the build folder (web-shots/).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "ChromiumPipe.h"
#include "server/EmbeddedServer.h"

namespace bwserver::test {
namespace {

std::filesystem::path SiteFolder() {
    const char* configured = std::getenv("BW_WEB_SITE");
    return configured && *configured ? configured : BW_WEB_SITE;
}

// The published values of the running game ({} before it runs).
const std::string kSummary =
    "JSON.parse(Module._bw_web_summary ? UTF8ToString(Module._bw_web_summary()) : '{}')";

class WebBrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::is_regular_file(SiteFolder() / "boardwright.wasm")) {
            GTEST_SKIP() << "no browser build in " << SiteFolder()
                         << " (scripts/web.sh --build-only makes it)";
        }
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
    double Load(const std::string& query = "") {
        const auto start = std::chrono::steady_clock::now();
        browser_.Navigate(Page(query));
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

TEST_F(WebBrowserTest, TitleThenATapOpensTheStageSelect) {
    const double seconds = Load();
    std::cout << "figure: page load to the title " << seconds << " s\n";
    ASSERT_TRUE(WaitForScene("Title"));
    EXPECT_EQ(browser_.Evaluate("document.getElementById('warning').style.display"), "");
    Shot("1-title");
    OpenStageSelectByTaps();
    // The login bonus of a first day may cover the list; either way the stage select is up.
    browser_.Evaluate("new Promise(r => setTimeout(r, 1500))");
    Shot("2-stage-select");
    ExpectNoConsoleErrors();
}

TEST_F(WebBrowserTest, AStagePlaysToItsClearAndItsStarsSurviveAReload) {
    Load("?args=--debug+--stage+5+--autoplay+--seed+7");
    // Frame times while the automatic player moves tiles, measured by the page's own frame callback.
    const nlohmann::json frames = browser_.Evaluate(
        "new Promise(done => { const times = []; let last = performance.now();"
        "  const step = now => { times.push(now - last); last = now;"
        "    if (times.length < 120) requestAnimationFrame(step); else done(times); };"
        "  requestAnimationFrame(step); })");
    if (frames.is_array() && !frames.empty()) {
        std::vector<double> times = frames.get<std::vector<double>>();
        std::sort(times.begin(), times.end());
        std::cout << "figure: frame time while tiles move, median " << times[times.size() / 2] << " ms, 90th "
                  << times[times.size() * 9 / 10] << " ms\n";
    }
    Shot("3-stage-playing");
    ASSERT_TRUE(browser_.WaitFor(kSummary + ".result === 'clear'")) << Summary().dump();
    const nlohmann::json cleared = Summary();
    EXPECT_EQ(cleared["stage"], 5);
    EXPECT_GE(cleared["stars"].get<int>(), 1);
    browser_.Evaluate("new Promise(r => setTimeout(r, 1500))");
    Shot("4-stage-clear");
    // Going out of sight writes the progress away, as a phone's home button would.
    browser_.Evaluate("Module._bw_web_page_hidden(1); Module._bw_web_page_hidden(0); true");
    ASSERT_TRUE(browser_.WaitFor("!!FS.analyzePath('/persist/prefs.json').exists"));

    Load();
    ASSERT_TRUE(WaitForScene("Title"));
    const nlohmann::json kept = browser_.Evaluate(
        "JSON.parse(FS.readFile('/persist/prefs.json', {encoding: 'utf8'}))['SaveData.StarDataKey']");
    ASSERT_TRUE(kept.is_object()) << kept.dump();
    EXPECT_NE(kept.value("s", ""), "") << "the stars of stage 5 are gone after the reload";
    OpenStageSelectByTaps();
    browser_.Evaluate("new Promise(r => setTimeout(r, 1500))");
    Shot("5-after-reload");
    ExpectNoConsoleErrors();
}

}  // namespace
}  // namespace bwserver::test
