/*
 * Holds the toggles that exclude each other and decides whether a wanted change goes through. Each
 * request copies the members' states into a temporary ToggleGroupModel, asks it for the resulting
 * changes and applies them through Toggle::Set, which does not ask the group again.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroupModel.h"

namespace eng {

void ToggleGroup::Prune() {
    members_.erase(std::remove_if(members_.begin(), members_.end(), [](const Ref<Toggle>& t) { return !t; }),
                   members_.end());
}

void ToggleGroup::Register(Toggle* toggle) {
    Prune();
    for (const Ref<Toggle>& member : members_)
        if (member.Get() == toggle) return;
    members_.push_back(toggle);
    // The newcomer keeps its value and the others give way, whatever allowSwitchOff says.
    if (toggle->isOn()) {
        for (const Ref<Toggle>& member : members_)
            if (member.Get() != toggle && member->isOn()) member->Set(false, true);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) {
    members_.erase(std::remove_if(members_.begin(), members_.end(),
                                  [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; }),
                   members_.end());
}

bool ToggleGroup::Request(Toggle* toggle, bool value, bool notify) {
    // Empty references must go first: the loops below dereference members without a check, and
    // model indices have to match positions in members_.
    Prune();
    ToggleGroupModel rules;
    rules.allowSwitchOff = allowSwitchOff;
    int index = -1;
    for (size_t i = 0; i < members_.size(); ++i) {
        rules.Add(false);
        if (members_[i].Get() == toggle) index = static_cast<int>(i);
    }
    if (index < 0) {
        toggle->Set(value, notify);
        return true;
    }
    // Load the current states without the side effects of Add.
    for (size_t i = 0; i < members_.size(); ++i)
        if (members_[i]->isOn()) rules.Request(static_cast<int>(i), true);
    if (toggle->isOn() == value) return true;
    auto changes = rules.Request(index, value);
    // The value does differ here, so an empty list means the rules refused it.
    if (changes.empty()) return false;
    for (const auto& change : changes) members_[change.member]->Set(change.isOn, notify);
    return true;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    Prune();
    // Set skips the rules, so this clears the group even when allowSwitchOff is false.
    for (const Ref<Toggle>& member : members_) member->Set(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& member : members_)
        if (member && member->isOn()) on.push_back(member.Get());
    return on;
}

}  // namespace eng
