// The game as a phone's browser runs it: the page served by the backend, loaded in headless Chromium at
// 390x844 with touch, played through taps and the game's own start options, its progress kept across a
// reload. A screenshot of every step is kept in the build folder (web-shots/).

#include "WebBrowserFixture.h"

namespace bwserver::test {
namespace {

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
