/*
 * Checks table parsing, language choice, escapes and missing keys in Localization, whose table and
 * language are static and so shared by the tests. Fixture tests start from kTable through
 * ResetForTable and then pick a language with Initialize before reading texts. The
 * LocalizationTableTest cases have no fixture, so each loads its own table first. Warnings are
 * checked through a LogCapture that must exist before the lookup it watches.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "shell/Localization.h"

namespace {

// C++ unescapes this once, so t2 holds a backslash and an n that the parser must turn into a
// newline, and t4 holds two backslashes that must become one. Row t3 stops after its Japanese
// column.
constexpr const char* kTable =
    "key\tJapanese\tKorean\n"
    "t1\tステージ\t스테이지\n"
    "t2\t一行目\\n二行目\t첫 줄\\n둘째 줄\n"
    "t3\t日本語だけ\n"
    "t4\tバック\\\\スラッシュ\t탭\\t문자\n";

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override { Localization::ResetForTable(kTable); }
    void TearDown() override { Localization::ResetForTable(kTable); }
};

TEST_F(LocalizationTest, TextsFollowTheLanguageAndEscapesBecomeCharacters) {
    struct Case {
        const char* language;
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"Japanese", "t1", "ステージ"},
        {"Korean", "t1", "스테이지"},
        {"Japanese", "t2", "一行目\n二行目"},
        {"Korean", "t2", "첫 줄\n둘째 줄"},
        {"Japanese", "t4", "バック\\スラッシュ"},
        {"Korean", "t4", "탭\t문자"},
        {"Korean", "t3", "t3"},        // no Korean text: the key, without a warning
        {"French", "t1", "ステージ"},  // unknown language: index 0
    };
    for (const Case& c : cases) {
        Localization::Initialize(c.language);
        // Created after Initialize, so that only the lookup below is checked for warnings.
        eng::LogCapture log;
        EXPECT_EQ(Localization::GetText(c.key), c.expected) << c.language << " " << c.key;
        EXPECT_FALSE(log.Contains("UndefinedKey")) << c.key;
    }
}

TEST_F(LocalizationTest, UnknownKeyShowsTheKeyAndWarns) {
    eng::LogCapture log;
    EXPECT_EQ(Localization::GetText("t999"), "t999");
    EXPECT_TRUE(log.Contains("Localization UndefinedKey : t999"));
}

TEST_F(LocalizationTest, LookupsAreExactAndLanguageIndicesComeFromTheHeader) {
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"Japanese", "Korean"}));
    EXPECT_EQ(Localization::GetLanguageIndex("Korean"), 1);
    EXPECT_EQ(Localization::GetLanguageIndex("Klingon"), 0);
    EXPECT_EQ(Localization::GetKeyValue("T1", &Localization::Data()), nullptr) << "case-sensitive";
    EXPECT_EQ(Localization::GetKeyValue("t1", nullptr), nullptr);
    ASSERT_NE(Localization::GetKeyValue("t1", &Localization::Data()), nullptr);
}

TEST_F(LocalizationTest, LanguageTextPicksThePieceOfTheCurrentLanguage) {
    // The third language has index 2, past the two pieces of "a\tb", so its expected text is
    // empty.
    Localization::ResetForTable("key\tJapanese\tKorean\tThird\n");
    const char* languages[] = {"Japanese", "Korean", "Third"};
    const char* expected[] = {"a", "b", ""};
    for (int i = 0; i < 3; ++i) {
        Localization::Initialize(languages[i]);
        EXPECT_EQ(Localization::GetLanguageText("a\tb"), expected[i]) << languages[i];
    }
    EXPECT_EQ(Localization::GetLanguageText(""), "");
}

TEST(LocalizationTableTest, BrokenTablesStillAnswerWithTheKey) {
    eng::LogCapture log;
    Localization::ResetForTable("no header here\nt1\tx\n");
    EXPECT_EQ(Localization::GetText("t1"), "t1");
    EXPECT_TRUE(log.Contains("first row"));
    Localization::ResetForTable("");
    EXPECT_EQ(Localization::GetText("t1"), "t1");
}

TEST(LocalizationTableTest, TheGameTableIsReadFromTheResources) {
    // Replaces whatever table an earlier test left in the static state.
    Localization::Reload();
    Localization::Initialize("Korean");
    EXPECT_EQ(Localization::GetText("t1"), "스테이지");
    Localization::Initialize("Japanese");
    // kTable has another text for t3, so "OK" also proves that the table was really replaced.
    EXPECT_EQ(Localization::GetText("t3"), "OK");
}

}  // namespace
