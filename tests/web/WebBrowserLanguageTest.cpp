// The page in each of the game's languages, chosen by the same start option as the desktop's: the title
// and a board, photographed, with the language kept as the setting.

#include "WebBrowserFixture.h"

namespace bwserver::test {
namespace {

class WebBrowserLanguageTest : public WebBrowserTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(WebBrowserLanguageTest, TheTitleAndABoardShowInTheLanguage) {
    const std::string language = GetParam();
    Load("?args=--debug+--language+" + language);
    ASSERT_TRUE(WaitForScene("Title"));
    EXPECT_EQ(Value("save.language"), language);
    Pause(1500);
    Shot("title-" + language);

    // Without the developer mode: the board as a player sees it.
    Load("?args=--seed+7+--stage+5+--language+" + language);
    ASSERT_TRUE(WaitForScene("Game"));
    Pause(2500);
    Shot("board-" + language);
    ExpectNoConsoleErrors();
}

INSTANTIATE_TEST_SUITE_P(Languages, WebBrowserLanguageTest, ::testing::Values("ja", "ko"));

}  // namespace
}  // namespace bwserver::test
