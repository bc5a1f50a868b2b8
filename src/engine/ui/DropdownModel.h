#pragma once

#include <string>
#include <vector>

namespace eng {

// One choice of a dropdown: its label and an optional sprite name.
struct DropdownOption {
    std::string text;
    std::string sprite;
};

// A dropdown's choices, the chosen index and whether its list is open. The value is always a valid
// index (0 while there are no options).
class DropdownModel {
  public:
    const std::vector<DropdownOption>& Options() const { return options_; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& labels);
    void ClearOptions();

    int Value() const { return value_; }
    // Clamped into range; returns whether the value changed.
    bool SetValue(int value);
    // The caption shown on the closed dropdown: the chosen option's label, or empty.
    std::string Caption() const;

    bool Expanded() const { return expanded_; }
    void Show() { expanded_ = !options_.empty(); }
    void Hide() { expanded_ = false; }
    // Picks an item of the open list and closes it; returns whether the value changed.
    bool Choose(int index);

  private:
    std::vector<DropdownOption> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace eng
