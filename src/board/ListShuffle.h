#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"

// The game's list shuffle: with n the length, while n > 1 pick k in [0, n) and swap entries k and
// n - 1, then n -= 1. Every random draw of the deal and the simulation goes through it.
template <typename T>
void ShuffleList(std::vector<T>& list, eng::Random& random) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        int k = random.Range(0, n);
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
        --n;
    }
}
