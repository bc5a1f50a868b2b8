/*
 * Drives whole widgets the way a player does, with taps, drags, the wheel and typed text, and
 * checks both their state and what they show. Input is fed first and an engine frame is stepped
 * after it, so a test has to step frames before a tap, glide or blink shows its effect. Listeners
 * collect values in vectors, which reveals missing and doubled notifications alike. The scroll
 * tests share a fixture; the others build their widget on the plain scene.
 */
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace eng;

namespace {

// A stage-list-like scroll view: a 600-unit viewport with twenty 104-unit rows of buttons.
class ScrollScene : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Object* view = Box("Scroll View", nullptr, {360, 640}, {400, 600});
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        Object* contentObject = Object::Create("Content", view);
        auto* rect = contentObject->AddComponent<RectTransform>();
        // Stretched to the viewport's width and hung from its top edge, so an anchored y of 0
        // shows the start of the list and larger values move it up. Its height is 20 x 104 = 2080.
        rect->SetAnchoring({{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 20 * 104.0f}});
        scroll->content = rect;
        for (int i = 0; i < 20; ++i) {
            Object* row = Object::Create("Row " + std::to_string(i + 1), contentObject);
            row->AddComponent<RectTransform>()->SetAnchoring(
                {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -104.0f * i}, {380, 100}});
            row->AddComponent<Image>();
            // Rows report themselves counted from 1, matching the argument of RowY.
            row->AddComponent<Button>()->onClick.AddListener([this, i] { clicks.push_back(i + 1); });
        }
        Frame();
    }
    // Runs from 0 at the top to 2080 - 600 = 1480 at the bottom; an elastic pull can leave that
    // range.
    float ContentY() { return scroll->content->anchoredPosition().y; }
    // The canvas y of the middle of a row (1-based) at the current scroll.
    float RowY(int row) { return 940.0f - 52.0f - 104.0f * (row - 1) + ContentY(); }

    ScrollRect* scroll = nullptr;
    std::vector<int> clicks;
};

}  // namespace

TEST_F(ScrollScene, TapOnARowClicksButADragScrollsInstead) {
    // Unscrolled, row 2 is at 940 - 52 - 104 = 784, well inside the viewport, which spans y from
    // 340 to 940.
    Tap({360, RowY(2)});
    EXPECT_EQ(clicks, std::vector<int>{2});
    // A finger that moves beyond the slop scrolls the list and the row it started on does not fire.
    Drag({360, RowY(3)}, {360, RowY(3) + 300});
    EXPECT_EQ(clicks, std::vector<int>{2});
    // Less than the full 300 of the drag is asked for, leaving room for the slop.
    EXPECT_GT(ContentY(), 250.0f);
    EXPECT_GT(scroll->velocity().y, 0.0f);  // still gliding
    // A small wobble inside the slop is still a tap, and the finger stops the glide.
    Drag({360, RowY(5)}, {365, RowY(5) + 6}, 2);
    EXPECT_EQ(clicks, (std::vector<int>{2, 5}));
    EXPECT_EQ(scroll->velocity(), glm::vec2(0, 0));
}

TEST_F(ScrollScene, RowsOutsideTheViewportCannotBeTapped) {
    // Row 8 lies below the 600-unit viewport until the list scrolls.
    ASSERT_LT(RowY(8), 340.0f);
    // Row 8 is at 888 - 728 = 160. Its button exists there, but the mask cuts off taps as well as
    // painting.
    Tap({360, RowY(8)});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollScene, ClampedAndElasticEnds) {
    scroll->SetMovementType(ScrollMovement::Clamped);
    Drag({360, 800}, {360, 400});  // pull the top down
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    // Two upward pulls of 800 ask for more than the 1480 units there are, so the content has to
    // stop exactly at its end.
    Drag({360, 400}, {360, 1200}, 6, false);
    Drag({360, 400}, {360, 1200}, 6, false);
    Input::FeedPointerUp({360, 1200});
    Frames(60);
    EXPECT_FLOAT_EQ(ContentY(), 20 * 104.0f - 600.0f);

    scroll->SetMovementType(ScrollMovement::Elastic);
    // 1 is the top of the list and so matches an anchored y of 0.
    scroll->SetVerticalNormalizedPosition(1.0f);
    Drag({360, 800}, {360, 500}, 6, false);
    EXPECT_LT(ContentY(), 0.0f);  // stretched past the top while held
    Input::FeedPointerUp({360, 500});
    // Once let go, the stretch springs back within 45 frames, or 1.5 seconds. The tolerance allows
    // for an approach that ends very near zero.
    Frames(45);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
}

TEST_F(ScrollScene, CodeCanPlaceTheContentAndStopIt) {
    // As the stage select centres a row: stop, then set the anchored position directly.
    Drag({360, 500}, {360, 800}, 3, true);
    // Without the stop, the glide left by the drag would carry the content away from the position
    // set next. Five frames at exactly 520 prove that it is gone.
    scroll->StopMovement();
    scroll->content->SetAnchoredPosition({0, 520});
    Frames(5);
    EXPECT_FLOAT_EQ(ContentY(), 520.0f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0, 0));
    Input::FeedScroll(-2);  // wheel down
    Input::FeedPointerMove({360, 640});
    // The wheel and the pointer position are both fed before the frame that uses them. A negative
    // step moves the content up, towards later rows.
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 520.0f + 2 * scroll->settings().wheelSensitivity);
}

TEST_F(UiTestScene, InputFieldEditsThroughTheEventSystem) {
    Object* box = Box("Id Field", nullptr, {360, 800}, {400, 80});
    auto* field = box->AddComponent<InputField>();
    Object* textObject = Box("Text", box, {360, 800}, {400, 80});
    field->textComponent = textObject->AddComponent<Text>();
    Object* hint = Box("Placeholder", box, {360, 800}, {400, 80});
    field->placeholder = hint->AddComponent<Text>();
    field->SetCharacterLimit(16);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    std::vector<bool> keyboard;
    // The hook is static and this one holds a reference to a local vector, so it has to be cleared
    // before the test returns.
    InputField::SetTextInputHook([&](bool on) { keyboard.push_back(on); });

    EventSystem::FeedTextInput("ignored");  // nothing is focused
    Tap({360, 800});
    ASSERT_TRUE(field->isFocused());
    EventSystem::FeedTextInput("user");
    EventSystem::FeedComposition("\xE3\x81\x82");  // あ being composed
    Frame();
    // The composition shows on screen and hides the placeholder, but is not part of the field's
    // value.
    EXPECT_EQ(field->text(), "user");
    EXPECT_EQ(field->textComponent->text, "user\xE3\x81\x82");
    EXPECT_FALSE(field->placeholder->enabled());
    EventSystem::FeedTextInput(
        "\xE3\x81\x82"
        "0123456789ABCDEF");  // committed; cut at 16 characters
    // user takes 4 places and the kana 1, leaving 11 of 16: the ten digits and the A.
    EXPECT_EQ(field->text(),
              "user\xE3\x81\x82"
              "0123456789A");
    Tap({360, 200});  // a tap elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"user\xE3\x81\x82"
                                              "0123456789A"});
    // One on for gaining focus and one off for losing it; typing in between does not call the
    // hook.
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));

    Tap({360, 800});
    // The second edit ends through Enter instead of a tap elsewhere. It reports the empty text,
    // and the placeholder returns.
    EventSystem::FeedEditKey(EditKey::SelectAll);
    EventSystem::FeedEditKey(EditKey::Backspace);
    EventSystem::FeedEditKey(EditKey::Enter);
    Frame();
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended.back(), "");
    EXPECT_TRUE(field->placeholder->enabled());
    InputField::SetTextInputHook(nullptr);
}

TEST_F(UiTestScene, ToggleGroupOfLanguageToggles) {
    Object* groupObject = Object::Create("Languages", canvasObject);
    groupObject->AddComponent<RectTransform>();
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<std::string> heard;
    auto make = [&](const std::string& name, glm::vec2 at, bool on) {
        Object* object = Box(name, nullptr, at, {200, 80});
        auto* toggle = object->AddComponent<Toggle>();
        toggle->graphic = Box(name + " Check", object, at, {40, 40})->GetComponent<Image>();
        // State is set and the group joined before the listener is added, so the heard list holds
        // only changes caused by the taps.
        toggle->SetIsOn(on, false);
        toggle->SetGroup(group);
        // The name is copied because the listener outlives this call, while the heard list is
        // shared by reference.
        toggle->onValueChanged.AddListener(
            [&heard, name](bool value) { heard.push_back(name + (value ? " on" : " off")); });
        return toggle;
    };
    Toggle* japanese = make("Japanese", {200, 640}, true);
    Toggle* korean = make("Korean", {520, 640}, false);
    // The check image lies over the toggle's centre, so this tap also relies on a child passing it
    // up to its parent.
    Tap({520, 640});
    EXPECT_TRUE(korean->isOn());
    EXPECT_FALSE(japanese->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"Japanese off", "Korean on"}));
    EXPECT_FALSE(japanese->graphic->enabled());
    Tap({520, 640});  // the one that is on stays on
    EXPECT_TRUE(korean->isOn());
    EXPECT_EQ(heard.size(), 2u);
    group->allowSwitchOff = true;
    // With switching off allowed, the same tap that did nothing before now leaves the group with
    // none on.
    Tap({520, 640});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTestScene, DropdownOpensChoosesAndClosesOnATapOutside) {
    Object* box = Box("Category", nullptr, {360, 900}, {400, 80});
    auto* dropdown = box->AddComponent<Dropdown>();
    dropdown->captionText = Box("Label", box, {360, 900}, {400, 80})->AddComponent<Text>();
    // The list and its single item are a template: the dropdown hides the list until opened and
    // makes one entry per option from the item.
    Object* list = Box("Template", box, {360, 760}, {400, 200});
    Object* item = Box("Item", list, {360, 820}, {400, 80});
    item->AddComponent<Button>();
    Box("Item Label", item, {360, 820}, {400, 80})->AddComponent<Text>();
    dropdown->list = list;
    dropdown->itemTemplate = item;
    dropdown->AddOptions({"Bug", "Request", "Other"});
    std::vector<int> values;
    dropdown->onValueChanged.AddListener([&](int v) { values.push_back(v); });
    Frame();
    EXPECT_FALSE(list->activeSelf());
    EXPECT_EQ(dropdown->captionText->text, "Bug");

    Tap({360, 900});
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->Items().size(), 3u);
    EXPECT_EQ(dropdown->Items()[2]->GetComponentInChildren<Text>()->text, "Other");
    // Entries stack downwards by the item's height of 80, so the second is centred at 820 - 80 =
    // 740. Choosing it reports index 1 and closes the list.
    Tap({360, 820 - 80});  // the second item
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(values, std::vector<int>{1});
    EXPECT_EQ(dropdown->captionText->text, "Request");

    Tap({360, 900});
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({360, 100});  // outside: closes without a change
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(list->activeSelf());
    EXPECT_EQ(values, std::vector<int>{1});
    // One frame passes before checking that no blocker is left under the canvas.
    Frame();
    EXPECT_EQ(canvasObject->Find("Blocker"), nullptr);
    EXPECT_EQ(list->parent(), box);

    // Closing the dialog around an open list (its frame shrunk to nothing) puts the list back intact.
    Tap({360, 900});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The scale goes to zero before the object is switched off. World positions under such a
    // parent cannot be turned back into local ones, so the list's own scale and offset must
    // survive: 760 - 900 = -140.
    box->transform().SetLocalScale(glm::vec3(0.0f));
    box->SetActive(false);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(list->parent(), box);
    EXPECT_EQ(list->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(list->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(0, -140));
}

TEST_F(UiTestScene, InputFieldShowsABlinkingCaretAndTheSelection) {
    Object* box = Box("Field", nullptr, {360, 640}, {400, 80});
    auto* field = box->AddComponent<InputField>();
    auto* shown = Box("Text", box, {360, 640}, {400, 80})->AddComponent<Text>();
    field->textComponent = shown;
    field->SetText("abc");
    Frame();
    EXPECT_FALSE(shown->caret.visible);
    Tap({360, 640});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(shown->caret.visible);
    // Three characters are present, so index 3 stands behind the last one.
    EXPECT_EQ(shown->caret.index, 3);
    Frames(18);  // about 0.6 s of rest: dark
    EXPECT_FALSE(shown->caret.visible);
    // The flag extends the selection: the caret moves from 3 to 2 and the c between them is
    // selected.
    EventSystem::FeedEditKey(EditKey::Left, true);
    Frame();
    EXPECT_TRUE(shown->caret.visible);  // lit again as soon as it moves
    EXPECT_EQ(shown->caret.selectionStart, 2);
    EXPECT_EQ(shown->caret.selectionEnd, 3);
    // Checks that the caret and selection reach the draw list and are not merely stored on the
    // component.
    UiDrawList list;
    Canvas::DrawAll(list);
    auto drawn = list.From(shown->object());
    ASSERT_EQ(drawn.size(), 2u);  // its image and its text
    EXPECT_EQ(drawn[1]->caretIndex, 2);
    EXPECT_EQ(drawn[1]->selectionEnd, 3);
}
