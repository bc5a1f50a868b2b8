/*
 * Checks that the device identifier is made on first use, saved in the prefs and returned
 * unchanged afterwards. Empty prefs stand for a new installation.
 */
#include "online/DeviceIdentifierCustom.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"

namespace {

TEST(DeviceIdentifierCustomTest, MadeOnceAndKeptAnExistingOneIsUsed) {
    eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
    const std::string first = DeviceIdentifierCustom::DeviceIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(DeviceIdentifierCustom::DeviceIdentifier(), first);
    EXPECT_EQ(eng::Prefs::Current().GetString("AnalyticsDeviceIdentifierSave"), first);

    eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
    EXPECT_NE(DeviceIdentifierCustom::DeviceIdentifier(), first) << "another installation, another id";
    // A value already under the key is returned as it is, even though it does not have the 32
    // characters of a generated one.
    eng::Prefs::Current().SetString("AnalyticsDeviceIdentifierSave", "from-the-analytics-client");
    EXPECT_EQ(DeviceIdentifierCustom::DeviceIdentifier(), "from-the-analytics-client");
}

}  // namespace
