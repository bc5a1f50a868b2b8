/*
 * Turns a sound value into its clip name by indexing a table.
 */
#include "uikit/SoundName.h"

#include <array>

namespace {

// The order must follow the enum: SE_bt is 7, so it is the eighth entry.
constexpr std::array<const char*, 24> kNames = {
    "BGM_title",        "BGM_game",         "ME_failed",         "ME_keyrock",
    "ME_success",       "SE_blockerase",    "SE_blockselect",    "SE_bt",
    "SE_btcancel",      "SE_gimmickbucket", "SE_gimmickcurtain", "SE_gimmickdust",
    "SE_gimmickdust_2", "SE_haiset1",       "SE_haiset2",        "SE_itemhint1",
    "SE_itemhint2",     "SE_itempause",     "SE_itemshuffle",    "SE_resultstar",
    "SE_start",         "SE_continue",      "SE_timecountdown1", "SE_timecountdown2",
};

}  // namespace

std::string ToString(SoundName name) {
    // The unsigned cast makes a negative value huge, so one comparison rejects both ends.
    auto index = static_cast<size_t>(name);
    return index < kNames.size() ? kNames[index] : std::string();
}
