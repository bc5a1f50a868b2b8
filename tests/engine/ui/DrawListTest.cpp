/*
 * Builds small UI trees in the shared test scene, collects the draw commands the canvases emit,
 * and compares their order, corners, colours, texture parts and fonts with values worked out by
 * hand. Changes to a component show up in the next collected list, so the tests alter a field and
 * draw again. Two further tests use the same scene for screen-to-local conversion and for text
 * size estimates. Screen size and default font key are set on the classes rather than on an
 * object, so they outlast the element under test.
 */
#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {
UiDrawList DrawnNow() {
    UiDrawList list;
    Canvas::DrawAll(list);
    return list;
}
}  // namespace

TEST_F(UiTestScene, DrawsInHierarchyOrderWithGroupAlphaAndMasks) {
    Object* back = Box("Back", nullptr, {360, 640}, {720, 1280});
    back->GetComponent<Image>()->sprite = "bg";
    Object* panel = Box("Panel", nullptr, {360, 640}, {400, 400});
    panel->AddComponent<RectMask>();
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Object* child = Box("Child", panel, {360, 640}, {100, 100});
    child->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
    Box("Blocker", nullptr, {360, 640}, {720, 1280})->GetComponent<Image>()->drawn = false;
    Box("Hidden", nullptr, {360, 640}, {10, 10})->SetActive(false);

    UiDrawList list = DrawnNow();
    // Back, panel, clip push, child and clip pop make five. Blocker has its image switched off and
    // Hidden is inactive, so neither adds a command.
    ASSERT_EQ(list.commands.size(), 5u);
    EXPECT_EQ(list.commands[0].source, back);
    EXPECT_EQ(list.commands[0].sprite, "bg");
    EXPECT_EQ(list.commands[1].source, panel);
    EXPECT_FLOAT_EQ(list.commands[1].color.a, 0.5f);
    EXPECT_EQ(list.commands[2].kind, UiDrawCommand::Kind::PushClip);
    // The panel is 400 wide around (360, 640), so its clip starts at 360 - 200 = 160 and 640 - 200
    // = 440. The panel's own image comes before the push and is not clipped by it.
    EXPECT_EQ(list.commands[2].rect, (UiRect{160, 440, 400, 400}));
    EXPECT_EQ(list.commands[3].source, child);
    // The group's alpha multiplies the child's own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(list.commands[3].color.a, 0.4f);
    EXPECT_EQ(list.commands[3].corners[0], glm::vec2(310, 590));
    EXPECT_EQ(list.commands[4].kind, UiDrawCommand::Kind::PopClip);

    panel->GetComponent<CanvasGroup>()->alpha = 0.0f;  // fully faded: nothing inside is drawn
    // Two commands fewer than before: the images of the panel and its child are gone.
    EXPECT_EQ(DrawnNow().commands.size(), 3u);
}

TEST_F(UiTestScene, FilledImagesShowPartOfTheirSprite) {
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        glm::vec2 lowCorner;
        glm::vec2 highCorner;
        UiRect uv;
    };
    // A 460 x 40 gauge centred at (360, 640).
    const Case cases[] = {
        {Image::FillMethod::Horizontal,
         Image::FillOrigin::Start,
         0.25f,
         {130, 620},
         {245, 660},
         {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal,
         Image::FillOrigin::End,
         0.5f,
         {360, 620},
         {590, 660},
         {0.5f, 0, 0.5f, 1}},
        {Image::FillMethod::Vertical,
         Image::FillOrigin::Start,
         0.5f,
         {130, 620},
         {590, 640},
         {0, 0, 1, 0.5f}},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Start, 1.5f, {130, 620}, {590, 660}, {0, 0, 1, 1}},
    };
    Object* gauge = Box("Gauge", nullptr, {360, 640}, {460, 40});
    auto* image = gauge->GetComponent<Image>();
    image->type = Image::Type::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        UiDrawList list = DrawnNow();
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_EQ(list.commands[0].corners[0], c.lowCorner) << c.amount;
        EXPECT_EQ(list.commands[0].corners[2], c.highCorner) << c.amount;
        EXPECT_EQ(list.commands[0].uv, c.uv) << c.amount;
    }
    // An empty fill emits no command at all, rather than one with zero width.
    image->fillAmount = 0.0f;
    EXPECT_TRUE(DrawnNow().commands.empty());
}

TEST_F(UiTestScene, TextFollowsTheLanguageFontUnlessItHasItsOwn) {
    Object* label = Box("Label", nullptr, {360, 640}, {300, 60});
    // With the box's own image off, the text is the first command in the list.
    label->GetComponent<Image>()->drawn = false;
    auto* text = label->AddComponent<Text>();
    text->text = "\xED\x95\x9C";
    Text::SetDefaultFontKey("Korean");
    EXPECT_EQ(DrawnNow().commands[0].fontKey, "Korean");
    text->fontKey = "Latin";
    EXPECT_EQ(DrawnNow().commands[0].fontKey, "Latin");
    label->transform().SetLocalScale(glm::vec3(2.0f));  // popping dialogs grow their labels too
    // The scale is applied to the size in the command, while the component's fontSize keeps its
    // value.
    EXPECT_FLOAT_EQ(DrawnNow().commands[0].fontSize, text->fontSize * 2);
    Text::SetDefaultFontKey("Japanese");
}

TEST_F(UiTestScene, ScreenPointsReachAnElementsOwnSpaceOnAnyScreen) {
    Canvas::SetScreenSize({1080, 1920});  // one and a half pixels per canvas unit
    canvas->Refresh();
    Object* panel = Box("Panel", nullptr, {360, 640}, {200, 200});
    panel->transform().SetLocalScale(glm::vec3(2.0f));
    auto* rect = panel->GetComponent<RectTransform>();
    // Pixel (540, 960) divided by 1.5 is (360, 640), the panel's centre, which is the origin of
    // its own space.
    EXPECT_EQ(rect->ScreenToLocal({540, 960}), glm::vec2(0, 0));
    EXPECT_EQ(rect->ScreenToLocal({540 + 300, 960}), glm::vec2(100, 0));  // 200 units, halved by the scale
    // The screen size is static, so it is put back to one pixel per unit for whatever runs next.
    Canvas::SetScreenSize({720, 1280});
}

TEST_F(UiTestScene, RadialFillSweepsFromTheTop) {
    Object* dial = Box("Dial", nullptr, {360, 640}, {200, 200});
    auto* image = dial->GetComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    // True when the point lies within the low and high corners of some command. This works because
    // the radial fill is drawn as upright strips, so corners 0 and 2 bound each one.
    auto covered = [&](glm::vec2 point) {
        UiDrawList list = DrawnNow();
        for (const UiDrawCommand& command : list.commands) {
            glm::vec2 low = command.corners[0], high = command.corners[2];
            if (point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y) return true;
        }
        return false;
    };
    struct Case {
        Image::FillOrigin origin;
        float amount;
        bool upperRight, lowerRight, lowerLeft, upperLeft;
    };
    // The expected flags run clockwise from the upper right. An amount of 0.6 sweeps 216 degrees,
    // which passes the point at 135 but stops short of the one at 225, while 0.9 reaches 324 and
    // takes in all four. From End the sweep runs the other way, so a quarter covers just the upper
    // left.
    const Case cases[] = {
        {Image::FillOrigin::Start, 0.25f, true, false, false, false},
        {Image::FillOrigin::Start, 0.6f, true, true, false, false},
        {Image::FillOrigin::Start, 0.9f, true, true, true, true},
        {Image::FillOrigin::End, 0.25f, false, false, false, true},
        {Image::FillOrigin::Start, 1.0f, true, true, true, true},
    };
    for (const Case& c : cases) {
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        // Points at 45, 135, 225 and 315 degrees clockwise from the top.
        EXPECT_EQ(covered({420, 700}), c.upperRight) << c.amount;
        EXPECT_EQ(covered({420, 580}), c.lowerRight) << c.amount;
        EXPECT_EQ(covered({300, 580}), c.lowerLeft) << c.amount;
        EXPECT_EQ(covered({300, 700}), c.upperLeft) << c.amount;
    }
    image->fillOrigin = Image::FillOrigin::Start;
    image->fillAmount = 0.5f;  // exactly the right half, each strip an exact piece of the picture
    UiDrawList half = DrawnNow();
    ASSERT_EQ(half.commands.size(), static_cast<size_t>(Image::kRadialStrips / 2));
    // The first strip begins at the middle of the picture and takes its full height.
    EXPECT_FLOAT_EQ(half.commands.front().uv.x, 0.5f);
    EXPECT_FLOAT_EQ(half.commands.front().uv.height, 1.0f);
}

TEST_F(UiTestScene, PreferredSizeIsEstimatedWithoutARenderer) {
    auto* text = Box("Console", nullptr, {360, 640}, {300, 60})->AddComponent<Text>();
    text->fontSize = 20;
    EXPECT_EQ(text->PreferredSize(), glm::vec2(0, 0));
    text->text = "ab\ncd";
    // At font size 20 a character is estimated at 12 units and a line at 24, so two characters on
    // two lines give 24 x 48.
    EXPECT_EQ(text->PreferredSize(), glm::vec2(24, 48));
    text->text = "abcdefghij";  // wraps after 8 characters of 12 units
    // 100 / 12 leaves room for 8 whole characters, so the ten take two lines of 24.
    EXPECT_EQ(text->PreferredSize(100).y, 48.0f);
}
