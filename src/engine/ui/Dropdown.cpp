/*
 * Opens and closes a list of choices and keeps the caption in step with the model. Show moves the
 * list object under a temporary full-canvas catcher, saves its old parent and pose, and copies the
 * template once per option; Hide reverses this. A tap on an item goes through Choose, which asks
 * the model, closes the list and then notifies. Replacing or clearing the options closes the list
 * first, because each item holds the index it was built with.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

void Dropdown::Start() {
    if (Object* shown = list.Get()) shown->SetActive(false);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    Hide();
    model_.ClearOptions();
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& labels) {
    model_.AddOptions(labels);
    RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    Hide();
    model_.SetOptions(std::move(options));
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    // The model clamps first, so only a real change notifies: with three options and value 2,
    // SetValue(9) clamps to 2 and no listener runs.
    if (model_.SetValue(value)) {
        RefreshShownValue();
        onValueChanged.Invoke(model_.Value());
    }
}

void Dropdown::SetValueWithoutNotify(int value) {
    model_.SetValue(value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get()) caption->text = model_.Caption();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    Object* shown = list.Get();
    Object* item = itemTemplate.Get();
    Canvas* canvas = object()->GetComponentInParent<Canvas>();
    if (!shown || !item || !canvas || model_.Options().empty()) return;
    // Closing first puts the list back under its own parent; otherwise a second Show would save
    // the catcher as the parent to return to. It also clears the model's open flag, so
    // model_.Show() has to follow.
    Hide();
    model_.Show();

    // A full-screen catcher on top of the canvas closes the list on a tap outside it; the list rides on
    // the catcher so it stays above.
    Object* catcher = Object::Create("Blocker", canvas->object());
    catcher->AddComponent<RectTransform>()->Stretch();
    // Not drawn, yet still a raycast target by default, so it takes the taps that miss the list.
    catcher->AddComponent<Image>()->drawn = false;
    catcher->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
    blocker_ = catcher;
    listParent_ = shown->parent();
    listScale_ = shown->transform().localScale();
    listRotation_ = shown->transform().localRotation();
    if (auto* rect = shown->GetComponent<RectTransform>()) listAnchoring_ = rect->anchoring();
    shown->SetParent(catcher, true);
    if (auto* rect = shown->GetComponent<RectTransform>()) rect->AdoptLocalPosition();
    shown->SetActive(true);

    for (int i = 0; i < static_cast<int>(model_.Options().size()); ++i) {
        Object* copy = Object::Instantiate(*item, item->parent());
        copy->SetName("Item " + std::to_string(i) + ": " + model_.Options()[i].text);
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<RectTransform>()) {
            glm::vec2 at = item->GetComponent<RectTransform>()->anchoredPosition();
            // Items run downwards from the template: with itemHeight 80, item 2 sits 160 below it.
            rect->SetAnchoredPosition({at.x, at.y - itemHeight * static_cast<float>(i)});
        }
        if (Text* label = copy->GetComponentInChildren<Text>()) label->text = model_.Options()[i].text;
        if (Button* button = copy->GetComponentInChildren<Button>())
            button->onClick.AddListener([this, i] { Choose(i); });
        items_.push_back(copy);
    }
    item->SetActive(false);
}

void Dropdown::Choose(int index) {
    bool changed = model_.Choose(index);
    // The list is closed before listeners run, so a listener sees a collapsed dropdown and may
    // call Show again.
    Hide();
    if (changed) {
        RefreshShownValue();
        onValueChanged.Invoke(model_.Value());
    }
}

void Dropdown::DestroyItems() {
    for (const Ref<Object>& item : items_)
        if (Object* it = item.Get()) Object::Destroy(it);
    items_.clear();
}

void Dropdown::Hide() {
    model_.Hide();
    DestroyItems();
    Object* shown = list.Get();
    // listParent_ is set only while the list is out, so Hide on a closed dropdown moves nothing.
    // The list has to leave the catcher before the catcher is destroyed below.
    if (shown && listParent_) {
        // Back where it came from, as it was: the dropdown may be scaled by an animation by now.
        shown->SetParent(listParent_.Get(), false);
        shown->transform().SetLocalScale(listScale_);
        shown->transform().SetLocalRotation(listRotation_);
        if (auto* rect = shown->GetComponent<RectTransform>()) rect->SetAnchoring(listAnchoring_);
    }
    if (shown) shown->SetActive(false);
    if (Object* catcher = blocker_.Get()) Object::Destroy(catcher);
    blocker_ = nullptr;
    listParent_ = nullptr;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    if (blocker_) Hide();
}

void Dropdown::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(captionText);
    map.Remap(list);
    map.Remap(itemTemplate);
    // These refer to the original's open list; keeping them would let the copy's Hide destroy the
    // original's items and catcher.
    items_.clear();
    blocker_ = nullptr;
    listParent_ = nullptr;
}

}  // namespace eng
