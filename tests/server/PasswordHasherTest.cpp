#include "server/PasswordHasher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bwserver::PasswordHasher;

// Everything before the salt: algorithm, version, memory, passes, lanes.
std::string Parameters(const std::string& hash) {
    size_t dollar = 0;
    for (int i = 0; i < 3; ++i) dollar = hash.find('$', dollar + 1);
    return hash.substr(0, dollar);
}

// An unknown takeover ID is checked against a stand-in that costs what a real hash costs.
TEST(PasswordHasher, TheStandInHasTheRealParametersAndMatchesNothing) {
    for (PasswordHasher::Cost cost : {PasswordHasher::Cost::Minimum, PasswordHasher::Cost::Interactive}) {
        SCOPED_TRACE(cost == PasswordHasher::Cost::Minimum ? "minimum" : "interactive");
        const PasswordHasher hasher(cost);
        const std::string real = hasher.Hash("Abc12345");
        EXPECT_EQ(Parameters(hasher.DummyHash()), Parameters(real));
        EXPECT_EQ(hasher.DummyHash().size(), real.size());
        EXPECT_TRUE(hasher.Verify(real, "Abc12345"));
        for (const char* guess : {"", "not a password", "Abc12345"})
            EXPECT_FALSE(hasher.Verify(hasher.DummyHash(), guess));
        hasher.VerifyNothing("Abc12345");
        EXPECT_NE(PasswordHasher(cost).DummyHash(), hasher.DummyHash()) << "each server its own salt";
    }
}

}  // namespace
