#pragma once

#include <string_view>

// A tile face: the 34 standard kinds, the 16 extended kinds and the two gimmick faces.
enum class HaiName : int {
    None = -1,
    M1 = 0,
    M2,
    M3,
    M4,
    M5,
    M6,
    M7,
    M8,
    M9,
    P1,
    P2,
    P3,
    P4,
    P5,
    P6,
    P7,
    P8,
    P9,
    S1,
    S2,
    S3,
    S4,
    S5,
    S6,
    S7,
    S8,
    S9,
    Ton,
    Nan,
    Sha,
    Pei,
    Haku,
    Hatsu,
    Chun,
    E1,
    E2,
    E3,
    E4,
    E5,
    E6,
    E7,
    E8,
    E9,
    E10,
    E11,
    E12,
    E13,
    E14,
    E15,
    E16,
    G1,
    G2,
};

// Kinds in the standard set (M1 to Chun) and in the extended set (up to E16).
constexpr int KindMaxSmall = 34;
constexpr int KindMax = 50;
// Every face value a tile can carry, None excluded (0 to G2).
constexpr int HaiNameCount = 52;

constexpr int HaiValue(HaiName hai) {
    return static_cast<int>(hai);
}
constexpr HaiName HaiFromValue(int value) {
    return static_cast<HaiName>(value);
}
constexpr bool IsStandardHai(HaiName hai) {
    return HaiValue(hai) >= 0 && HaiValue(hai) < KindMaxSmall;
}
constexpr bool IsExtendedHai(HaiName hai) {
    return HaiValue(hai) >= KindMaxSmall && HaiValue(hai) < KindMax;
}

// The face's name as written in code ("M1", "Chun", "E16", "G1", "None").
std::string_view HaiNameText(HaiName hai);
