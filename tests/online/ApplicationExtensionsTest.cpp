#include "online/ApplicationExtensions.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationExtensionsTest, CompareVersion) {
    struct Case {
        const char* target;
        const char* compare;
        int expected;
    };
    const Case cases[] = {
        {"1.2", "1.2.0", -1},  // fewer parts, the shared ones equal
        {"1.2.0", "1.2", 1},
        {"1.10", "1.9", 1},  // numbers, not text
        {"1.9", "1.10", -1},
        {"2.0.0", "2.0.0", 0},
        {"1.0.1", "1.2", -1},  // decided at the second part
        {"", "1.0", -1},
        {"1.0", "", 1},
        {"", "", 0},
        {"1.x", "1.2", -2},
        {"1.2", "1.2b", -2},
        {"1..2", "1.0.2", -2},
        {"0.9.x", "1.0", -1},  // decided before the bad part is
                               // reached
        {"1.0.x", "1.0", 1},   // a part beyond the shorter text is not compared
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationExtensions::CompareVersion(c.target, c.compare), c.expected)
            << c.target << " vs " << c.compare;
}

}  // namespace
