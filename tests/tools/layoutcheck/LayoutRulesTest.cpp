#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ElementTree.h"
#include "LayoutRules.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// A 720 x 1280 canvas (one pixel per unit) to lay small screens on, and frames painted by hand.
class LayoutRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Canvas::SetScreenSize({720, 1280});
        canvas = eng::Object::Create("Canvas");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        // All frames start opaque white, and backdrop is copied only after blank has its pixels.
        // The frame under test stays empty here, which Rules takes to mean that nothing was
        // painted.
        blank.width = backdrop.width = 720;
        blank.height = backdrop.height = 1280;
        blank.rgba.assign(720 * 1280 * 4, 255);
        backdrop = blank;
    }
    // The screen size is set through a static call and so outlives the fixture; the tall phone
    // test changes it.
    void TearDown() override { eng::Canvas::SetScreenSize({720, 1280}); }

    // An element at a centre given from the top left, as in a screenshot.
    eng::Object* Element(const std::string& name, glm::vec2 centre, glm::vec2 size,
                         eng::Object* parent = nullptr) {
        // Without a parent the element hangs directly under the canvas, which is why the expected
        // paths read "Canvas/Name".
        eng::Object* object = eng::Object::Create(name, parent ? parent : canvas);
        auto* rect = object->AddComponent<eng::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5f, 0.5f});
        // The anchor is the bottom left corner with y going up, so y is flipped: a centre 600
        // below the top of a 1280 canvas lands at 680. canvasHeight is read now, so later changes
        // don't move the element.
        rect->SetAnchoredPosition({centre.x, canvasHeight - centre.y});
        rect->SetSizeDelta(size);
        return object;
    }
    eng::Object* Control(const std::string& name, glm::vec2 centre, glm::vec2 size) {
        eng::Object* object = Element(name, centre, size);
        object->AddComponent<eng::Image>();
        object->AddComponent<eng::Button>();
        return object;
    }
    eng::Text* Label(const std::string& name, glm::vec2 centre, glm::vec2 size, const std::string& words,
                     glm::vec4 colour) {
        auto* text = Element(name, centre, size)->AddComponent<eng::Text>();
        text->text = words;
        text->fontSize = 30.f;
        text->color = colour;
        text->alignment = eng::TextAnchor::MiddleCenter;
        return text;
    }
    // Paints the glyphs of a label: a few rows of its box in its colour.
    void PaintGlyphs(glm::vec2 centre, glm::vec3 colour) {
        // Fills a block 80 wide and 12 high and leaves alpha alone. Indices aren't checked, so the
        // frame must already be 720 x 1280 and the centre at least 40 pixels from the sides and 6
        // from the top and bottom.
        for (int y = static_cast<int>(centre.y) - 6; y < static_cast<int>(centre.y) + 6; ++y)
            for (int x = static_cast<int>(centre.x) - 40; x < static_cast<int>(centre.x) + 40; ++x)
                for (int c = 0; c < 3; ++c)
                    frame.rgba[(static_cast<size_t>(y) * 720 + x) * 4 + c] =
                        static_cast<uint8_t>(colour[c] * 255);
    }
    // The screen passed here picks the device rules only; it doesn't resize the canvas, so it has
    // to match the last SetScreenSize.
    std::vector<std::string> Rules(glm::ivec2 screen = {720, 1280}) {
        std::vector<std::string> rules;
        if (frame.rgba.empty()) frame = blank;
        for (const LayoutFailure& failure :
             LayoutRules("test", LayoutRules::DeviceFor(screen)).Check(ElementTree::Read(), frame, backdrop))
            rules.push_back(failure.path + " " + failure.rule);
        return rules;
    }
    // The whole string must match, path and rule together.
    static bool Has(const std::vector<std::string>& rules, const std::string& rule) {
        return std::find(rules.begin(), rules.end(), rule) != rules.end();
    }

    eng::Engine engine;
    eng::Object* canvas = nullptr;
    float canvasHeight = 1280.f;  // the design canvas as fitted to the screen
    Frame blank, frame, backdrop;
};

// Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1. The two greys sit
// close to the well-known 4.5 and 7 contrast thresholds.
TEST(LayoutContrast, FollowsTheAccessibilityFormula) {
    struct Case {
        glm::vec3 a, b;
        float ratio;
    };
    for (const Case& c :
         {Case{glm::vec3(0.f), glm::vec3(1.f), 21.f}, Case{glm::vec3(1.f), glm::vec3(1.f), 1.f},
          Case{glm::vec3(0x76 / 255.f), glm::vec3(1.f), 4.54f},
          Case{glm::vec3(0x59 / 255.f), glm::vec3(1.f), 7.0f}})
        EXPECT_NEAR(LayoutRules::ContrastRatio(c.a, c.b), c.ratio, 0.05f);
}

TEST_F(LayoutRulesTest, ControlsMustNotOverlapAndMustBeFingerSized) {
    // Left spans x 100 to 300 and Right 250 to 450. The overlap is expected under Right, the one
    // added later.
    Control("Left", {200, 600}, {200, 96});
    Control("Right", {350, 600}, {200, 96});  // 50 units over the left one
    Control("Tiny", {600, 300}, {52, 52});
    eng::Object* enlarged = Control("Enlarged", {600, 900}, {52, 52});
    // Only the tap area grows to 88; the drawn box stays 52, the same as Tiny, so the pair shows
    // that the rule measures the tap area.
    enlarged->GetComponent<eng::Image>()->minimumHitSize = {88, 88};
    const auto rules = Rules();
    EXPECT_TRUE(Has(rules, "Canvas/Right controls-overlap"));
    EXPECT_TRUE(Has(rules, "Canvas/Tiny touch-target-too-small"));
    EXPECT_FALSE(Has(rules, "Canvas/Enlarged touch-target-too-small")) << "its tap area is big enough";
    EXPECT_FALSE(Has(rules, "Canvas/Left touch-target-too-small"));
}

TEST_F(LayoutRulesTest, AControlUnderAnotherPictureIsCovered) {
    Control("Hidden", {360, 600}, {200, 96});
    // Added after Hidden, so it draws on top, and its 300 x 200 box takes in the whole 200 x 96
    // control.
    Element("Sticker", {360, 600}, {300, 200})->AddComponent<eng::Image>();
    EXPECT_TRUE(Has(Rules(), "Canvas/Hidden covered"));
}

TEST_F(LayoutRulesTest, TextMustFitItsBoxAndStandOutFromWhatIsBehindIt) {
    Label("Long", {360, 200}, {120, 40}, "this sentence is far too long for its box", glm::vec4(0, 0, 0, 1));
    Label("Pale", {360, 500}, {300, 60}, "OK", glm::vec4(0.9f, 0.9f, 0.8f, 1));
    Label("Dark", {360, 800}, {300, 60}, "OK", glm::vec4(0.2f, 0.1f, 0.05f, 1));
    // White text on a white frame, so only the dark outline can save it from the contrast rule.
    // Its glyphs needn't be painted.
    eng::Text* rimmed = Label("Rimmed", {360, 1000}, {300, 60}, "OK", glm::vec4(1));
    rimmed->outlineWidth = 2.5f;
    rimmed->outlineColor = {0.2f, 0.1f, 0.05f, 1};
    // Needed before painting, because the frame is still empty and PaintGlyphs writes straight
    // into it. Rules then keeps the painted frame instead of replacing it.
    frame = blank;
    PaintGlyphs({360, 500}, {0.9f, 0.9f, 0.8f});
    PaintGlyphs({360, 800}, {0.2f, 0.1f, 0.05f});
    const auto rules = Rules();
    EXPECT_TRUE(Has(rules, "Canvas/Long text-overflow"));
    EXPECT_TRUE(Has(rules, "Canvas/Pale low-contrast"));
    EXPECT_FALSE(Has(rules, "Canvas/Dark low-contrast"));
    EXPECT_FALSE(Has(rules, "Canvas/Rimmed low-contrast")) << "white on a dark rim reads anywhere";
}

TEST_F(LayoutRulesTest, ATallPhoneKeepsTextsAndControlsClearOfTheNotch) {
    eng::Canvas::SetScreenSize({1080, 2340});
    // 1080 / 720 = 1.5 and 2340 / 1.5 = 1560. Set before the controls are added, since Element
    // flips y with it.
    canvasHeight = 1560.f;  // 720 units across at 1.5 pixels a unit
    // With a height of 96 it reaches from 18 units above the screen edge to 78 below it.
    Control("UnderTheNotch", {360, 30}, {200, 96});
    Control("Clear", {360, 600}, {200, 96});
    const auto rules = Rules({1080, 2340});
    EXPECT_TRUE(Has(rules, "Canvas/UnderTheNotch outside-safe-area"));
    EXPECT_FALSE(Has(rules, "Canvas/Clear outside-safe-area"));
}

}  // namespace
