/*
 * Checks that elements anchored to the top or bottom edge of a canvas are moved clear of the
 * screen's insets, while stretched and centred ones keep their place. The fixture sets a screen
 * size and insets, builds a canvas with the fitting component, and each child is compared by its
 * anchored position after Apply. Insets are given in pixels but positions are in canvas units, so
 * the expected shifts are divided by the 1.5 scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "uikit/SafeAreaFit.h"

namespace {

// A tall phone (1080 x 2340, 1.5 pixels a canvas unit) with a 96-pixel notch and a 72-pixel home bar.
class SafeAreaFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The screen size and insets are set through static calls before the canvas exists, so it
        // is built for this screen.
        eng::Canvas::SetScreenSize({1080, 2340});
        SafeAreaFit::SetInsets(96.f, 72.f);
        canvas = eng::Object::Create("Canvas");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        fit = canvas->AddComponent<SafeAreaFit>();
    }
    void TearDown() override {
        // The insets belong to the class, not to one component, and would carry over into later
        // tests.
        SafeAreaFit::SetInsets(0.f, 0.f);
        eng::Canvas::SetScreenSize({720, 1280});
    }
    // Equal anchors pin the child to a point, where y = 1 is the top edge and y = 0 the bottom;
    // different ones stretch it between them.
    eng::RectTransform* Child(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position) {
        auto* rect = eng::Object::Create("Child", canvas)->AddComponent<eng::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    eng::Engine engine;
    eng::Object* canvas = nullptr;
    SafeAreaFit* fit = nullptr;
};

TEST_F(SafeAreaFitTest, EdgeBarsMoveInsideTheSafeAreaAndBackgroundsStay) {
    eng::RectTransform* header = Child({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -90.f});
    eng::RectTransform* footer = Child({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 75.f});
    // Touches both the top and the bottom edge, so it has to go on filling the screen behind the
    // notch and the home bar.
    eng::RectTransform* background = Child({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f});
    eng::RectTransform* middle = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 10.f});
    fit->Apply();
    EXPECT_FLOAT_EQ(header->anchoredPosition().y, -90.f - 64.f);  // 96 pixels are 64 units
    // 72 pixels / 1.5 = 48 units, upwards this time: 75 + 48 = 123.
    EXPECT_FLOAT_EQ(footer->anchoredPosition().y, 75.f + 48.f);
    EXPECT_EQ(background->anchoredPosition(), glm::vec2(0.f, 0.f));
    EXPECT_EQ(middle->anchoredPosition(), glm::vec2(0.f, 10.f));

    // Applying again, or after the insets change, places from the designed position, not the moved one.
    fit->Apply();
    // Shifting from the already moved place would give -154 - 64 = -218.
    EXPECT_FLOAT_EQ(header->anchoredPosition().y, -154.f);
    SafeAreaFit::SetInsets(0.f, 0.f);
    fit->Apply();
    // With insets of zero the designed positions come back exactly, so they must be remembered
    // apart from the current ones.
    EXPECT_FLOAT_EQ(header->anchoredPosition().y, -90.f);
    EXPECT_FLOAT_EQ(footer->anchoredPosition().y, 75.f);
}

}  // namespace
