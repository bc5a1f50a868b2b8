/*
 * Carries an on/off value along two routes: while the toggle is active and has a group, a change
 * goes to the group, which calls back into Set for the toggles it affects; otherwise Set runs
 * directly. A press takes the same path after onClick. Group membership follows enabling and
 * disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

void Toggle::SetIsOn(bool value, bool notify) {
    if (ToggleGroup* g = group_.Get(); g && isActiveAndEnabled()) {
        g->Request(this, value, notify);
        return;
    }
    Set(value, notify);
}

void Toggle::Set(bool value, bool notify) {
    // Setting the same value again still refreshes the check graphic but tells no listener.
    if (isOn_ == value) {
        ShowCheck();
        return;
    }
    isOn_ = value;
    // Value and graphic are updated before listeners run, so a listener reading isOn() sees the
    // new state.
    ShowCheck();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheck() {
    if (Graphic* check = graphic.Get()) check->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group && isActiveAndEnabled()) group->Register(this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    Press();
}

bool Toggle::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->Register(this);
    ShowCheck();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(graphic);
    map.Remap(group_);
}

}  // namespace eng
