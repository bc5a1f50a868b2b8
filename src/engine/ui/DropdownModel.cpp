/*
 * Keeps the chosen index inside the option list as options are replaced, cleared or picked.
 */
#include "engine/ui/DropdownModel.h"

#include <algorithm>

namespace eng {

void DropdownModel::SetOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    // Clamps the old index against the new list: value 4 with three new options becomes 2. The
    // change is not reported to the caller.
    SetValue(value_);
}

void DropdownModel::AddOptions(const std::vector<std::string>& labels) {
    for (const std::string& label : labels) options_.push_back({label, ""});
}

void DropdownModel::ClearOptions() {
    options_.clear();
    value_ = 0;
    expanded_ = false;
}

bool DropdownModel::SetValue(int value) {
    int clamped = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    bool changed = clamped != value_;
    value_ = clamped;
    return changed;
}

std::string DropdownModel::Caption() const {
    return options_.empty() ? std::string() : options_[value_].text;
}

bool DropdownModel::Choose(int index) {
    // A closed list refuses the pick, so a second Choose after a successful one returns false.
    if (!expanded_ || index < 0 || index >= static_cast<int>(options_.size())) return false;
    expanded_ = false;
    return SetValue(index);
}

}  // namespace eng
