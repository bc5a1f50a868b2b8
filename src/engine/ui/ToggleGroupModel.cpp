/*
 * Keeps one flag per member and works out which flags a request flips, without touching any
 * widget. Callers get the flips as a list of changes in the order to apply them.
 */
#include "engine/ui/ToggleGroupModel.h"

namespace eng {

int ToggleGroupModel::Add(bool isOn, std::vector<Change>* changes) {
    int index = Count();
    if (isOn) {
        // Only members already present are scanned, so the newcomer's own state never appears in
        // changes.
        for (int i = 0; i < index; ++i) {
            if (!on_[i]) continue;
            on_[i] = false;
            if (changes) changes->push_back({i, false});
        }
    }
    on_.push_back(isOn);
    return index;
}

void ToggleGroupModel::Remove(int member) {
    if (member < 0 || member >= Count()) return;
    on_.erase(on_.begin() + member);
}

bool ToggleGroupModel::IsOn(int member) const {
    return member >= 0 && member < Count() && on_[member];
}

int ToggleGroupModel::ActiveMember() const {
    for (int i = 0; i < Count(); ++i)
        if (on_[i]) return i;
    return -1;
}

std::vector<ToggleGroupModel::Change> ToggleGroupModel::Request(int member, bool isOn) {
    std::vector<Change> changes;
    // An unknown index, an unchanged value and a refusal below all give the same empty list.
    if (member < 0 || member >= Count() || on_[member] == isOn) return changes;
    if (!isOn) {
        if (!allowSwitchOff) return changes;
        on_[member] = false;
        changes.push_back({member, false});
        return changes;
    }
    // Others go off before the member goes on: with only member 0 on, Request(2, true) returns {0,
    // false}, then {2, true}.
    for (int i = 0; i < Count(); ++i) {
        if (i == member || !on_[i]) continue;
        on_[i] = false;
        changes.push_back({i, false});
    }
    on_[member] = true;
    changes.push_back({member, true});
    return changes;
}

std::vector<ToggleGroupModel::Change> ToggleGroupModel::EnsureValidState() {
    std::vector<Change> changes;
    if (!allowSwitchOff && Count() > 0 && !AnyOn()) {
        on_[0] = true;
        changes.push_back({0, true});
    }
    return changes;
}

void ToggleGroupModel::SetAllOff(std::vector<Change>* changes) {
    for (int i = 0; i < Count(); ++i) {
        if (!on_[i]) continue;
        on_[i] = false;
        if (changes) changes->push_back({i, false});
    }
}

}  // namespace eng
