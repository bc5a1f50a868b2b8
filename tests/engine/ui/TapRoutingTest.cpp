/*
 * Checks which element receives a tap when several overlap, and when a button turns that tap into
 * a click. Buttons made through the fixture append their names to one shared list, so a test taps
 * points and compares the names and their order. Tap feeds a press and a release with an engine
 * frame after each, so a click needs both halves to reach the same button. Points are canvas units
 * with y pointing up.
 */
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

class TapRouting : public UiTestScene {
  protected:
    // The listener copies the name but reaches the list through this, so it must not fire once the
    // fixture is gone.
    Button* MakeButton(const std::string& name, Object* parent, glm::vec2 center, glm::vec2 size) {
        Object* object = Box(name, parent, center, size);
        auto* button = object->AddComponent<Button>();
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(TapRouting, TopmostElementTakesTheTap) {
    MakeButton("Back", nullptr, {360, 640}, {400, 400});
    Button* front = MakeButton("Front", nullptr, {360, 640}, {200, 200});
    Tap({360, 640});
    // x = 200 is 160 left of the centre: inside Back's half width of 200, outside Front's 100.
    Tap({200, 640});  // only the back one is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));

    // Bringing an element in front of its siblings makes it the one that takes the tap.
    front->object()->SetAsFirstSibling();
    clicks.clear();
    // The first sibling lies lowest, so Front is now under Back, which covers it completely.
    Tap({360, 640});
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
}

TEST_F(TapRouting, ChildrenAreOverTheirParentAndPassTheTapUp) {
    Button* panel = MakeButton("Panel", nullptr, {360, 640}, {600, 600});
    Box("Icon", panel->object(), {360, 640}, {100, 100});  // an image without a handler of its own
    Tap({360, 640});
    EXPECT_EQ(clicks, std::vector<std::string>{"Panel"});
}

TEST_F(TapRouting, CanvasGroupsAndBlockers) {
    struct Case {
        const char* what;
        bool groupBlocks;
        bool groupInteractable;
        bool blocker;
        std::vector<std::string> expected;
    };
    // A group that does not block lets the tap fall through to Below. One that blocks but is not
    // interactable still swallows it, so neither button fires and the expected list is empty.
    const Case cases[] = {
        {"plain", true, true, false, {"Front"}},
        {"group lets taps through", false, true, false, {"Below"}},
        {"group not interactable still catches", true, false, false, {}},
        {"invisible blocker over both", true, true, true, {}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        MakeButton("Below", nullptr, {360, 640}, {300, 300});
        Object* panel = Box("Panel", nullptr, {360, 640}, {300, 300});
        // The panel's own image must not catch taps, or Below could never be reached in the
        // pass-through case.
        panel->GetComponent<Image>()->raycastTarget = false;
        auto* group = panel->AddComponent<CanvasGroup>();
        group->blocksRaycasts = c.groupBlocks;
        group->interactable = c.groupInteractable;
        MakeButton("Front", panel, {360, 640}, {200, 200});
        if (c.blocker) Box("Blocker", nullptr, {360, 640}, {720, 1280})->GetComponent<Image>()->drawn = false;
        Tap({360, 640});
        EXPECT_EQ(clicks, c.expected) << c.what;
        // Holds in all four cases, even without a click: some element is always hit at this point.
        EXPECT_TRUE(Input::IsPointerOverUi()) << c.what;
        // Clear the canvas for the next case.
        for (const auto& child : canvasObject->children()) Object::Destroy(child.get());
        Frame();
    }
}

TEST_F(TapRouting, AGroupThatIgnoresItsParentsStartsAfresh) {
    Object* outer = Box("Outer", nullptr, {360, 640}, {400, 400});
    outer->GetComponent<Image>()->raycastTarget = false;
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    outerGroup->interactable = false;
    outerGroup->alpha = 0.5f;
    Object* inner = Box("Inner", outer, {360, 640}, {300, 300});
    inner->GetComponent<Image>()->raycastTarget = false;
    // Ignoring parent groups cuts off both effects of the outer group: its interactable = false no
    // longer stops the click, and its alpha of 0.5 is not multiplied in. The outer element itself
    // still reports 0.5.
    inner->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Button* button = MakeButton("Button", inner, {360, 640}, {200, 200});
    Tap({360, 640});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(button->object()), 1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(inner->transform().object()->parent()), 0.5f);
}

TEST_F(TapRouting, InactiveOrNonTargetElementsDoNotBlock) {
    MakeButton("Below", nullptr, {360, 640}, {300, 300});
    Object* blocker = Box("Blocker", nullptr, {360, 640}, {720, 1280});
    blocker->SetActive(false);
    Object* label = Box("Label", nullptr, {360, 640}, {300, 300});
    label->AddComponent<Text>()->text = "hello";
    label->GetComponent<Image>()->raycastTarget = false;
    Tap({360, 640});
    EXPECT_EQ(clicks, std::vector<std::string>{"Below"});
    // Once active, the full-canvas blocker takes the second tap, so the list keeps its single
    // entry instead of gaining another Below.
    blocker->SetActive(true);
    Tap({360, 640});
    EXPECT_EQ(clicks, std::vector<std::string>{"Below"});
}

TEST_F(TapRouting, PointerOverUiAnswersFromTheSameHitTest) {
    Box("Bar", nullptr, {360, 100}, {720, 200});
    EXPECT_TRUE(EventSystem::IsPointerOverUi({360, 100}));
    EXPECT_FALSE(EventSystem::IsPointerOverUi({360, 700}));
    // No frame is stepped between the move and the query, so the answer must already use the new
    // pointer position. The bar covers y from 0 to 200.
    Input::FeedPointerMove({360, 150});
    EXPECT_TRUE(Input::IsPointerOverUi());
}

TEST_F(TapRouting, HigherCanvasWinsAndScaleChangesTheHitArea) {
    MakeButton("Low", nullptr, {360, 640}, {200, 200});
    Object* overlay = Object::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    Object* pop = Box("Pop", overlay, {360, 640}, {100, 100});
    pop->AddComponent<Button>()->onClick.AddListener([this] { clicks.push_back("Pop"); });
    pop->transform().SetLocalScale(glm::vec3(2.0f));
    // The point is 80 from the centre: beyond Pop's own half width of 50, within the doubled 100,
    // and also within Low's 100, so the canvas order decides. At scale zero Pop has no area left
    // and Low gets the tap.
    Tap({440, 640});                                  // inside the doubled size only
    pop->transform().SetLocalScale(glm::vec3(0.0f));  // a dialog at the start of its pop-in
    Tap({360, 640});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Pop", "Low"}));
}

TEST_F(TapRouting, ReleaseElsewhereOrDisabledButtonGivesNoClick) {
    Button* button = MakeButton("OK", nullptr, {360, 640}, {200, 100});
    Input::FeedPointerDown({360, 640});
    Frame();
    EXPECT_TRUE(button->IsPressed());
    Frames(3);  // the press colour fades in over a tenth of a second
    EXPECT_EQ(button->targetGraphic->tint(), button->colors.pressed);
    // The release point is 260 above the centre while the button reaches only 50, so the press
    // ends without a click.
    Input::FeedPointerMove({360, 900});
    Frame();
    Input::FeedPointerUp({360, 900});
    Frame();
    EXPECT_FALSE(button->IsPressed());
    button->SetInteractable(false);
    Tap({360, 640});
    EXPECT_TRUE(clicks.empty());
    Frames(10);
    EXPECT_EQ(button->targetGraphic->tint(), button->colors.disabled);
    button->SetInteractable(true);
    // Press fires the click directly, without a pointer; it is the only entry in the list.
    button->Press();
    EXPECT_EQ(clicks, std::vector<std::string>{"OK"});
}

TEST_F(TapRouting, ASmallButtonTakesTapsOverItsWholeMinimumTapArea) {
    Button* small = MakeButton("Small", nullptr, {360, 640}, {52, 52});
    small->object()->GetComponent<Image>()->minimumHitSize = {88, 88};
    MakeButton("Plain", nullptr, {360, 300}, {52, 52});
    // The minimum of 88 gives a reach of 44 from the centre in place of the picture's 26. So 40
    // hits and 50 misses, while 40 misses the plain button.
    Tap({360 + 40, 640 - 40});  // outside the picture, inside the tap area
    Tap({360 + 50, 640});       // beyond the tap area
    Tap({360 + 40, 300});       // the plain one keeps to its picture
    EXPECT_EQ(clicks, std::vector<std::string>{"Small"});
}
