/*
 * Checks the rules behind toggle groups and dropdowns on plain models, without a scene or engine.
 * Members and options are addressed by index, and calls report what changed, so the caller can
 * update its widgets from the result. An empty list or a false return means that no value changed.
 */
#include <gtest/gtest.h>

#include "engine/ui/DropdownModel.h"
#include "engine/ui/ToggleGroupModel.h"

using namespace eng;

TEST(ToggleGroupModel, OneOnAtATime) {
    ToggleGroupModel group;
    group.Add(true);
    group.Add(false);
    group.Add(false);
    // Changes come in the order to apply them: the member going off first, then the one going on.
    auto changes = group.Request(2, true);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].member, 0);
    EXPECT_FALSE(changes[0].isOn);
    EXPECT_EQ(changes[1].member, 2);
    EXPECT_TRUE(changes[1].isOn);
    EXPECT_EQ(group.ActiveMember(), 2);
    EXPECT_TRUE(group.Request(2, true).empty());  // already on
}

TEST(ToggleGroupModel, SwitchingOffDependsOnTheGroupRule) {
    for (bool allow : {false, true}) {
        ToggleGroupModel group;
        group.allowSwitchOff = allow;
        group.Add(true);
        group.Add(false);
        // Without allowSwitchOff the request is refused and member 0 stays on. With it the member
        // goes off and no other takes its place.
        auto changes = group.Request(0, false);
        EXPECT_EQ(changes.empty(), !allow);
        EXPECT_EQ(group.IsOn(0), !allow);
        EXPECT_FALSE(group.IsOn(1));
    }
}

TEST(ToggleGroupModel, JoiningRemovingAndRepairing) {
    ToggleGroupModel group;
    group.Add(false);
    group.Add(false);
    EXPECT_FALSE(group.AnyOn());
    // With none on, the first member is switched on to restore the rule.
    auto repaired = group.EnsureValidState();
    ASSERT_EQ(repaired.size(), 1u);
    EXPECT_TRUE(group.IsOn(0));
    std::vector<ToggleGroupModel::Change> changes;
    int third = group.Add(true, &changes);  // joining switched on turns the other off
    EXPECT_EQ(third, 2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].member, 0);
    // Removal shifts later indices down, so the member that joined as 2 is now 1. Indices kept by
    // a caller must follow.
    group.Remove(0);
    EXPECT_EQ(group.Count(), 2);
    EXPECT_EQ(group.ActiveMember(), 1);
    // An unknown index is ignored.
    EXPECT_TRUE(group.Request(7, true).empty());
    group.allowSwitchOff = true;
    EXPECT_TRUE(group.EnsureValidState().empty());
}

TEST(DropdownModel, ValueStaysValidAsOptionsChange) {
    DropdownModel dropdown;
    EXPECT_EQ(dropdown.Caption(), "");
    dropdown.AddOptions({"Bug", "Request", "Other"});
    EXPECT_TRUE(dropdown.SetValue(2));
    EXPECT_EQ(dropdown.Caption(), "Other");
    EXPECT_FALSE(dropdown.SetValue(9));  // clamps to the last, which it already is
    // The old value 2 no longer exists among two options, so it drops to the last index, 1.
    dropdown.SetOptions({{"A", ""}, {"B", ""}});
    EXPECT_EQ(dropdown.Value(), 1);
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.Value(), 0);
    dropdown.Show();
    EXPECT_FALSE(dropdown.Expanded());  // nothing to show
}

TEST(DropdownModel, ChoosingFromTheOpenList) {
    DropdownModel dropdown;
    dropdown.AddOptions({"Bug", "Request"});
    EXPECT_FALSE(dropdown.Choose(1));  // closed
    dropdown.Show();
    EXPECT_TRUE(dropdown.Choose(1));
    EXPECT_FALSE(dropdown.Expanded());
    dropdown.Show();
    // Unlike SetValue, Choose does not clamp: an index out of range is refused and the list stays
    // open. False therefore does not tell whether the list closed; Expanded does.
    EXPECT_FALSE(dropdown.Choose(5));
    EXPECT_TRUE(dropdown.Expanded());
    EXPECT_FALSE(dropdown.Choose(1));  // same value: closes, no change
    EXPECT_FALSE(dropdown.Expanded());
}
