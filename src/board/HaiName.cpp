/*
 * Turns a face into its name by using the enum value as an index, so the table must keep the
 * enum's order: E1 is 34 and reads entry 34.
 */
#include "board/HaiName.h"

#include <array>

std::string_view HaiNameText(HaiName hai) {
    static constexpr std::array<std::string_view, HaiNameCount> names = {
        "M1", "M2",  "M3",  "M4",  "M5",  "M6",   "M7",    "M8",   "M9",  "P1",  "P2",  "P3", "P4",
        "P5", "P6",  "P7",  "P8",  "P9",  "S1",   "S2",    "S3",   "S4",  "S5",  "S6",  "S7", "S8",
        "S9", "Ton", "Nan", "Sha", "Pei", "Haku", "Hatsu", "Chun", "E1",  "E2",  "E3",  "E4", "E5",
        "E6", "E7",  "E8",  "E9",  "E10", "E11",  "E12",   "E13",  "E14", "E15", "E16", "G1", "G2"};
    int value = HaiValue(hai);
    // None is -1 and would otherwise become a huge index.
    if (value < 0 || value >= HaiNameCount) return "None";
    return names[static_cast<size_t>(value)];
}
