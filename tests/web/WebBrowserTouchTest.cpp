// A finger on the page's board: a long press on a tile takes it as a tap does (a held press that lifts
// where it came down), a swipe tilts the board up to its limit and the board turns back when the finger
// lifts, a swipe shorter than the threshold does nothing; and a text field, once edited, brings the whole
// fonts so that any typed character has its glyph.

#include <cmath>

#include "WebBrowserFixture.h"

namespace bwserver::test {
namespace {

// An angle of the board (0 to 360) as a signed one (-180 to 180).
double Signed(double degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

class WebBrowserTouchTest : public WebBrowserTest {
  protected:
    // A stage on the board, the clock running, nothing playing by itself.
    void OpenBoard() {
        Load("?args=--debug+--stage+5+--seed+7");
        ASSERT_TRUE(WaitForScene("Game"));
        ASSERT_TRUE(
            browser_.WaitFor("JSON.parse(Module.ccall('bw_web_value', 'string', ['string'], "
                             "['game.gameStarted'])) === 'true'"));
        Pause(500);
    }

    void LongPress(const std::string& screenPoint) {
        const auto [x, y] = CssPoint(screenPoint);
        browser_.Touch("touchStart", x, y);
        Pause(1200);
        browser_.Touch("touchEnd");
        Pause(300);
    }

    // The finger from one point to another in steps, each left a moment for the frames to see it.
    void Swipe(double x1, double y1, double x2, double y2) {
        browser_.Touch("touchStart", x1, y1);
        Pause(100);
        for (int step = 1; step <= 10; ++step) {
            browser_.Touch("touchMove", x1 + (x2 - x1) * step / 10, y1 + (y2 - y1) * step / 10);
            Pause(50);
        }
        Pause(200);
    }

    double TiltZ() { return Signed(Angles("Rotate")["z"].get<double>()); }
    double TiltX() { return Signed(Angles("Rotate")["x"].get<double>()); }
};

TEST_F(WebBrowserTouchTest, LongPressesOnAFreePairEraseIt) {
    OpenBoard();
    Shot("touch-board");
    const std::string first = Value("game.freePair.first").get<std::string>();
    const std::string second = Value("game.freePair.second").get<std::string>();
    ASSERT_NE(first, "none");
    LongPress(first);
    LongPress(second);
    ASSERT_TRUE(browser_.WaitFor(kSummary + ".erased === 2")) << Summary().dump();
    EXPECT_NEAR(TiltX(), 0.0, 0.01) << "a press that does not move tilts nothing";
    EXPECT_NEAR(TiltZ(), 0.0, 0.01);
    Shot("touch-long-press-erased");
    ExpectNoConsoleErrors();
}

TEST_F(WebBrowserTouchTest, ASwipeTiltsTheBoardWhichTurnsBackWhenTheFingerLifts) {
    OpenBoard();
    // Below the threshold: the board stays as it is.
    Swipe(60, 700, 70, 700);
    EXPECT_NEAR(TiltZ(), 0.0, 0.01);
    browser_.Touch("touchEnd");
    Pause(300);

    // Sideways to the right: the board turns about Z the other way, held at its limit.
    Swipe(60, 700, 360, 700);
    const double sideways = TiltZ();
    Shot("touch-swipe-tilted");
    EXPECT_LT(sideways, -5.0) << "a long swipe did not tilt the board";
    EXPECT_GE(sideways, -30.0 - 0.01) << "the tilt passed its limit";
    browser_.Touch("touchEnd");
    // The player's setting turns the board back by itself.
    ASSERT_TRUE(
        browser_.WaitFor("Math.abs(JSON.parse(Module.ccall('bw_web_angles', 'string', ['string'], "
                         "['Rotate'])).z % 360) < 0.01"))
        << Angles("Rotate").dump();

    // Upwards: about X.
    Swipe(200, 700, 200, 400);
    EXPECT_GT(std::fabs(TiltX()), 5.0) << Angles("Rotate").dump();
    browser_.Touch("touchEnd");
    ExpectNoConsoleErrors();
}

// The cut fonts hold no glyph for most characters a player may type: editing a field brings the whole
// font of the language, and a typed character outside the cut (a rare syllable, a rare kanji) shows.
struct Typing {
    std::string language;
    std::string fontPath;
    std::string text;
    friend void PrintTo(const Typing& typing, std::ostream* out) { *out << typing.language; }
};

class WebBrowserTypingTest : public WebBrowserTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(WebBrowserTypingTest, EditingAFieldBringsTheWholeFontForWhatIsTyped) {
    const Typing& typing = GetParam();
    const std::string size = "FS.stat(" + nlohmann::json(typing.fontPath).dump() + ").size";
    Load("?args=--language+" + typing.language);
    ASSERT_TRUE(WaitForScene("Title"));
    const int cutSize = browser_.Evaluate(size).get<int>();
    const std::string receive = "Canvas/LoginBonusDialog/Frame/ReceiveButton";
    if (Within(Locate(receive) + " !== null", 5000)) {
        Pause(800);
        TapElement(receive);
        Within(Locate(receive) + " === null", 3000);
    }
    // Each window opens with a moment of animation before it takes taps.
    TapElement("Canvas/SettingButton");
    Pause(1000);
    TapElement("Dialog Canvas/SettingWindow/Frame/TakeoverButton");
    Pause(1000);
    Shot("typing-" + typing.language + "-panel");
    TapElement("Dialog Canvas/TakeoverWindow/Frame/RegisterPage/IdInput");
    ASSERT_TRUE(browser_.WaitFor(size + " > " + std::to_string(cutSize) + " * 4"))
        << "the whole font never came in place of the cut one (" << cutSize << " bytes)";
    browser_.TypeText(typing.text);
    Pause(800);
    Shot("typing-" + typing.language);
    EXPECT_EQ(browser_.Evaluate("JSON.parse(Module.ccall('bw_web_text', 'string', ['string'], "
                                "['Dialog Canvas/TakeoverWindow/Frame/RegisterPage/IdInput']))"),
              typing.text);
    ExpectNoConsoleErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WebBrowserTypingTest,
    ::testing::Values(Typing{"ko", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "뷁똠"},
                      Typing{"ja", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", "鬱蘭"}),
    [](const ::testing::TestParamInfo<Typing>& info) { return info.param.language; });

}  // namespace
}  // namespace bwserver::test
