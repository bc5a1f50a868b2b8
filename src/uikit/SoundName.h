#pragma once

#include <string>

// The game's music tracks, jingles and effects; a value's name is the clip's name in the sound pool.
enum class SoundName {
    BGM_title = 0,
    BGM_game = 1,
    ME_failed = 2,
    ME_keyrock = 3,
    ME_success = 4,
    SE_blockerase = 5,
    SE_blockselect = 6,
    SE_bt = 7,
    SE_btcancel = 8,
    SE_gimmickbucket = 9,
    SE_gimmickcurtain = 10,
    SE_gimmickdust = 11,
    SE_gimmickdust_2 = 12,
    SE_haiset1 = 13,
    SE_haiset2 = 14,
    SE_itemhint1 = 15,
    SE_itemhint2 = 16,
    SE_itempause = 17,
    SE_itemshuffle = 18,
    SE_resultstar = 19,
    SE_start = 20,
    SE_continue = 21,
    SE_timecountdown1 = 22,
    SE_timecountdown2 = 23,
};

// "SE_bt" for SoundName::SE_bt; empty for a value outside the list.
std::string ToString(SoundName name);
