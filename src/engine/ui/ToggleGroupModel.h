#pragma once

#include <vector>

namespace eng {

// The rules of a group of toggles, by member index: at most one is on; unless switching off is
// allowed, the one that is on stays on until another is turned on.
class ToggleGroupModel {
  public:
    struct Change {
        int member;
        bool isOn;
    };

    bool allowSwitchOff = false;

    // Returns the new member's index. A member that joins switched on turns the others off.
    int Add(bool isOn, std::vector<Change>* changes = nullptr);
    // The member leaves; later indices move down by one.
    void Remove(int member);
    int Count() const { return static_cast<int>(on_.size()); }
    bool IsOn(int member) const;
    // -1 when none is on.
    int ActiveMember() const;
    bool AnyOn() const { return ActiveMember() >= 0; }

    // Asks to switch a member; returns what really changed (the member itself last). A refused
    // request (switching off the only member that is on while that is not allowed) changes nothing.
    std::vector<Change> Request(int member, bool isOn);
    // With switching off not allowed and nothing on, turns the first member on.
    std::vector<Change> EnsureValidState();
    void SetAllOff(std::vector<Change>* changes = nullptr);

  private:
    std::vector<bool> on_;
};

}  // namespace eng
