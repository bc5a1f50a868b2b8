/*
 * Covers the translation table and the interface elements that follow the current language. The
 * table is tab-separated: the header row names the languages and later rows hold a key and one
 * text per language. Initialize chooses a language and applies it again to the registered texts,
 * fonts, images and button sprites. The table, the language and the registrations are static, so
 * fixtures install a table before each test and reload the game's own afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "uikit/Localization.h"
#include "uikit/LocalizationFont.h"
#include "uikit/LocalizationImage.h"
#include "uikit/LocalizationSelectableSpriteState.h"
#include "uikit/LocalizationText.h"

namespace {

// The doubled backslashes put a backslash and a letter into the table, which the parser must turn
// into a line break, tab or backslash; the single \t and \n separate cells and rows. Row t3 has no
// Korean cell on purpose.
constexpr const char* kTable =
    "key\tJapanese\tKorean\n"
    "t1\tステージ\t스테이지\n"
    "t2\t一行目\\n二行目\t첫 줄\\n둘째 줄\n"
    "t3\t日本語だけ\n"
    "t4\tバック\\\\スラッシュ\t탭\\t문자\n";

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override { Localization::ResetForTable(kTable); }
    void TearDown() override { Localization::Reload(); }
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
        // Created after Initialize, so only warnings from the lookup itself are captured.
        eng::LogCapture log;
        EXPECT_EQ(Localization::GetText(c.key), c.expected) << c.language << " " << c.key;
        EXPECT_FALSE(log.Contains("UndefinedKey")) << c.key;
    }
}

TEST_F(LocalizationTest, UnknownKeyShowsTheKeyAndWarns) {
    eng::LogCapture log;
    // An unknown key and a missing translation both return the key, but only the unknown key is
    // logged.
    EXPECT_EQ(Localization::GetText("t999"), "t999");
    EXPECT_TRUE(log.Contains("Localization UndefinedKey : t999"));
}

TEST_F(LocalizationTest, LookupsAreExactAndLanguageIndicesComeFromTheHeader) {
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"Japanese", "Korean"}));
    // Indices count languages, not columns: Korean is the third cell of the header but has index
    // 1. An unknown name falls back to 0.
    EXPECT_EQ(Localization::GetLanguageIndex("Korean"), 1);
    EXPECT_EQ(Localization::GetLanguageIndex("Klingon"), 0);
    EXPECT_EQ(Localization::GetKeyValue("T1", &Localization::Data()), nullptr) << "case-sensitive";
    EXPECT_EQ(Localization::GetKeyValue("t1", nullptr), nullptr);
    ASSERT_NE(Localization::GetKeyValue("t1", &Localization::Data()), nullptr);
}

TEST_F(LocalizationTest, LanguageTextPicksThePieceOfTheCurrentLanguage) {
    // A header is enough here, because the pieces come from the argument and not from the table.
    Localization::ResetForTable("key\tJapanese\tKorean\tThird\n");
    const char* languages[] = {"Japanese", "Korean", "Third"};
    // Third has index 2, but the text has two pieces, so the answer is empty and not a piece of
    // another language.
    const char* expected[] = {"a", "b", ""};
    for (int i = 0; i < 3; ++i) {
        Localization::Initialize(languages[i]);
        EXPECT_EQ(Localization::GetLanguageText("a\tb"), expected[i]) << languages[i];
    }
    EXPECT_EQ(Localization::GetLanguageText(""), "");
}

TEST(LocalizationTableTest, BrokenTablesStillAnswerWithTheKey) {
    eng::LogCapture log;
    // The first row is not a valid header, so even the t1 row below it cannot be looked up.
    Localization::ResetForTable("no header here\nt1\tx\n");
    EXPECT_EQ(Localization::GetText("t1"), "t1");
    EXPECT_TRUE(log.Contains("first row"));
    Localization::ResetForTable("");
    EXPECT_EQ(Localization::GetText("t1"), "t1");
}

TEST(LocalizationTableTest, TheGameTableIsReadFromTheResources) {
    // Loads the real table first, since earlier tests may have left their own in the static state.
    Localization::Reload();
    Localization::Initialize("Korean");
    EXPECT_EQ(Localization::GetText("t1"), "스테이지");
    Localization::Initialize("Japanese");
    // In the built-in test table t3 is a different text, so this answer can only come from the
    // resources.
    EXPECT_EQ(Localization::GetText("t3"), "OK");
}

}  // namespace

namespace {

// Elements of every kind registered through their components, in a world of their own.
class LocalizationElementsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Localization::ResetForTable(kTable);
        Localization::Initialize("Japanese");
    }
    void TearDown() override {
        Localization::Reload();
        // Switching language also changes the default font key, which Reload alone is not relied
        // on to restore.
        eng::Text::SetDefaultFontKey("Japanese");
    }
    eng::Object* Element(const char* name) {
        eng::Object* element = eng::Object::Create(name);
        // Localized images write their size to this component.
        element->AddComponent<eng::RectTransform>();
        return element;
    }
    eng::Engine engine;
};

TEST_F(LocalizationElementsTest, SwitchingLanguageReappliesEveryRegisteredElementEvenWhenSwitchedOff) {
    eng::Object* label = Element("Label");
    auto* text = label->AddComponent<eng::Text>();
    label->AddComponent<LocalizationFont>();
    auto* localizedText = label->AddComponent<LocalizationText>();
    localizedText->SetKey("t1");

    eng::Object* picture = Element("Picture");
    auto* image = picture->AddComponent<eng::Image>();
    // Switched off while the component is added and filled, so that switching it on again applies
    // a complete list of pictures.
    picture->SetActive(false);
    auto* localizedImage = picture->AddComponent<LocalizationImage>();
    localizedImage->image = image;  // an element with pictures of its own names its image
    localizedImage->imageInfos = {ImageInfo{"title_ja", {300.f, 100.f}},
                                  ImageInfo{"title_ko", {320.f, 90.f}}};
    picture->SetActive(true);

    eng::Object* control = Element("Button");
    control->AddComponent<eng::Image>();
    auto* button = control->AddComponent<eng::Button>();
    auto* states = control->AddComponent<LocalizationSelectableSpriteState>();
    // One pair per language, in table order: the pressed sprite, then the disabled one.
    states->spriteStates = {{"bt_ja_on", "bt_ja_off"}, {"bt_ko_on", "bt_ko_off"}};
    // The component was added to an active object before it had its sprites; switching off and on
    // makes it apply them.
    control->SetActive(false);
    control->SetActive(true);

    EXPECT_EQ(text->text, "ステージ");
    EXPECT_EQ(text->fontKey, "Japanese");
    EXPECT_EQ(image->sprite, "title_ja");
    EXPECT_EQ(button->transition, eng::Selectable::Transition::SpriteSwap);
    EXPECT_EQ(button->spriteState.pressedSprite, "bt_ja_on");

    // Registered elements are updated while inactive, so a hidden screen is already in the right
    // language when it opens.
    label->SetActive(false);
    picture->SetActive(false);
    control->SetActive(false);
    Localization::Initialize("Korean");
    EXPECT_EQ(text->text, "스테이지");
    EXPECT_EQ(text->fontKey, "Korean");
    EXPECT_EQ(eng::Text::DefaultFontKey(), "Korean") << "unregistered texts follow the language too";
    EXPECT_EQ(image->sprite, "title_ko");
    // The size belongs to the language's picture and changes along with the sprite.
    EXPECT_EQ(picture->GetComponent<eng::RectTransform>()->sizeDelta(), glm::vec2(320.f, 90.f));
    EXPECT_EQ(button->spriteState.disabledSprite, "bt_ko_off");
    EXPECT_EQ(Localization::RegisteredTextCount(), 1) << "an element is registered once";
}

TEST_F(LocalizationElementsTest, ElementKeepsTheLastKeyAndUnknownKeysShowThemselves) {
    eng::Object* label = Element("Label");
    auto* text = label->AddComponent<eng::Text>();
    Localization::SetLocalizationText("t1", text);
    // The second call replaces the key of the same element. If both registrations stayed, the
    // count would be 2 and the switch could bring t1 back.
    Localization::SetLocalizationText("t2", text);
    EXPECT_EQ(Localization::RegisteredTextCount(), 1);
    Localization::Initialize("Korean");
    EXPECT_EQ(text->text, "첫 줄\n둘째 줄");
    Localization::SetLocalizationText("t404", text);
    EXPECT_EQ(text->text, "t404");
    Localization::SetLocalizationText("", text);
    EXPECT_EQ(text->text, "t404") << "an empty key is ignored";
}

TEST_F(LocalizationElementsTest, MissingPicturesAndSpriteSetsClearAndDestroyedElementsDrop) {
    eng::Object* picture = Element("Picture");
    auto* image = picture->AddComponent<eng::Image>();
    image->sprite = "own";
    // Only index 0 has a picture, so Korean, index 1, finds none. The image is then cleared and
    // does not keep the Japanese picture or its original sprite.
    Localization::SetLocalizationImage(image, {ImageInfo{"ja", {1.f, 1.f}}});
    EXPECT_EQ(image->sprite, "ja");
    Localization::Initialize("Korean");
    EXPECT_EQ(image->sprite, "") << "no Korean picture clears the image";

    eng::Object* gone = Element("Gone");
    Localization::SetLocalizationText("t1", gone->AddComponent<eng::Text>());
    EXPECT_EQ(Localization::RegisteredTextCount(), 1);
    eng::Object::Destroy(gone);
    // The step carries out the destruction. The count is read after the next language switch,
    // which must cope with the element being gone.
    engine.Step(1.f / 30);
    Localization::Initialize("Japanese");
    EXPECT_EQ(Localization::RegisteredTextCount(), 0);
}

TEST_F(LocalizationElementsTest, ImageWithoutItsOwnPicturesKeepsItsSpriteInEveryLanguage) {
    eng::Object* picture = Element("Picture");
    picture->GetComponent<eng::RectTransform>()->SetSizeDelta({64.f, 32.f});
    auto* image = picture->AddComponent<eng::Image>();
    image->sprite = "badge";
    // No pictures are given, so the component fills in one entry for each of the table's two
    // languages. Korean therefore finds badge, where a missing entry would have cleared the image.
    picture->AddComponent<LocalizationImage>();
    Localization::Initialize("Korean");
    EXPECT_EQ(image->sprite, "badge");
    EXPECT_EQ(picture->GetComponent<LocalizationImage>()->imageInfos.size(), 2u);
}

}  // namespace
