// The behaviour every preference store shares, run against each kind of store.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/data/SqlitePrefs.h"
#include "support/TempFolder.h"

namespace {

// Pairs a name for the test output with a function that makes the store. The function receives the
// fixture's own folder, so a store kept in a file shares nothing with other tests.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<eng::Prefs>(const TempFolder&)> make;
};

// GoogleTest finds this through the namespace of its argument, so it must stay beside StoreKind.
// Without it, failures would print the parameter as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

const StoreKind kStores[] = {
    {"Memory", [](const TempFolder&) { return std::make_unique<eng::MemoryPrefs>(); }},
    {"Sqlite", [](const TempFolder& folder) { return eng::SqlitePrefs::Open(folder / "prefs.db"); }},
};

class PrefsContract : public testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        prefs_ = GetParam().make(folder_);
        // A fatal failure in SetUp keeps the test body from running, so Prefs() never dereferences
        // a null pointer.
        ASSERT_NE(prefs_, nullptr);
    }
    eng::Prefs& Prefs() { return *prefs_; }

    // Members are destroyed in reverse order, so the store closes before its folder object goes.
    // Swapping these two lines would turn that round.
    TempFolder folder_;
    std::unique_ptr<eng::Prefs> prefs_;
};

}  // namespace

TEST_P(PrefsContract, MissingKeysReadAsTheirDefaults) {
    EXPECT_EQ(Prefs().GetInt("absent"), 0);
    EXPECT_EQ(Prefs().GetInt("absent", 5), 5);
    EXPECT_EQ(Prefs().GetFloat("absent"), 0.f);
    EXPECT_EQ(Prefs().GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(Prefs().GetString("absent"), "");
    EXPECT_EQ(Prefs().GetString("absent", "fallback"), "fallback");
    EXPECT_FALSE(Prefs().HasKey("absent"));
}

TEST_P(PrefsContract, StoresEachKindExactly) {
    // The default of 99 used in reading is not in the list, so a lost value can't pass for a
    // stored 0.
    const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::max(),
                            std::numeric_limits<int32_t>::min()};
    for (int32_t value : ints) {
        Prefs().SetInt("SaveData.LifeKey", value);
        EXPECT_EQ(Prefs().GetInt("SaveData.LifeKey", 99), value);
    }
    // The values are compared exactly, down to the smallest denormal, so a store can't pass them
    // through shortened decimal text.
    const float floats[] = {0.f,
                            1.f,
                            0.1f,
                            -2.5e-38f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        Prefs().SetFloat("SoundManager.Volume.BgmKey", value);
        EXPECT_EQ(Prefs().GetFloat("SoundManager.Volume.BgmKey", 99.f), value);
    }
    // NaN is unequal even to itself, so it can't go in the list above and needs isnan.
    Prefs().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(Prefs().GetFloat("nan", 1.f)));

    // The explicit length of 10 keeps the characters after the nul. "0302" has to return with its
    // leading zero, and an empty string must count as a stored value, not as a missing one.
    const std::string strings[] = {"",
                                   "0302",
                                   "ログインボーナス 로그인",
                                   std::string("nul\0inside", 10),
                                   std::string(100'000, 'x'),
                                   "quote ' and \"double\"; DROP TABLE prefs; --"};
    for (const std::string& value : strings) {
        Prefs().SetString("SaveData.StarDataKey", value);
        EXPECT_EQ(Prefs().GetString("SaveData.StarDataKey", "default"), value);
        EXPECT_TRUE(Prefs().HasKey("SaveData.StarDataKey"));
    }
}

TEST_P(PrefsContract, KeysAreExactText) {
    const std::string keys[] = {
        "", "a", "A", "a ", "キー", "'; DELETE FROM prefs; --", std::string("k\0x", 3)};
    // All keys are written before the first is read, so two keys taken for the same one would show
    // the later number. Values start at 10 because a missing key reads as 0.
    for (size_t i = 0; i < std::size(keys); ++i) Prefs().SetInt(keys[i], static_cast<int32_t>(i) + 10);
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(Prefs().GetInt(keys[i]), static_cast<int32_t>(i) + 10);
    // The last key begins with k followed by a nul. Finding "k" would mean that keys are cut off
    // at the nul.
    EXPECT_FALSE(Prefs().HasKey("k"));
}

TEST_P(PrefsContract, ReadingAnotherKindGivesTheDefault) {
    Prefs().SetInt("int", 7);
    Prefs().SetFloat("float", 2.5f);
    Prefs().SetString("text", "12");
    // Nothing is converted between kinds: the integer 7 doesn't read as 7.0, nor the text "12" as
    // 12. The key still exists, so HasKey alone doesn't tell whether a getter will find its value.
    EXPECT_EQ(Prefs().GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(Prefs().GetString("int", "d"), "d");
    EXPECT_EQ(Prefs().GetInt("float", -1), -1);
    EXPECT_EQ(Prefs().GetString("float", "d"), "d");
    EXPECT_EQ(Prefs().GetInt("text", -1), -1);
    EXPECT_EQ(Prefs().GetFloat("text", -1.f), -1.f);
    EXPECT_TRUE(Prefs().HasKey("text"));

    // Writing another kind replaces the value and its kind.
    Prefs().SetString("int", "now text");
    EXPECT_EQ(Prefs().GetInt("int", -1), -1);
    EXPECT_EQ(Prefs().GetString("int"), "now text");
}

TEST_P(PrefsContract, DeleteKeyAndDeleteAll) {
    Prefs().SetInt("a", 1);
    Prefs().SetFloat("b", 2.f);
    Prefs().SetString("c", "3");
    Prefs().DeleteKey("a");
    // Deleting a key that isn't there does nothing, and the other keys stay.
    Prefs().DeleteKey("never there");
    EXPECT_FALSE(Prefs().HasKey("a"));
    EXPECT_EQ(Prefs().GetInt("a", 5), 5);
    EXPECT_TRUE(Prefs().HasKey("b"));
    Prefs().DeleteAll();
    EXPECT_FALSE(Prefs().HasKey("b"));
    EXPECT_FALSE(Prefs().HasKey("c"));
    // After DeleteAll the store is empty but still open for writing.
    Prefs().SetInt("a", 4);
    EXPECT_EQ(Prefs().GetInt("a"), 4);
    EXPECT_TRUE(Prefs().Flush());
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsContract, testing::ValuesIn(kStores),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                             // The name becomes part of the full test name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(PrefsCurrent, DefaultsToMemoryAndCanBeReplaced) {
    // The current store is shared by the whole process, so it is reset first in case an earlier
    // test set one.
    eng::Prefs::SetCurrent(nullptr);
    eng::Prefs& initial = eng::Prefs::Current();
    EXPECT_NE(dynamic_cast<eng::MemoryPrefs*>(&initial), nullptr);
    initial.SetInt("x", 1);

    auto replacement = std::make_shared<eng::MemoryPrefs>();
    eng::Prefs::SetCurrent(replacement);
    EXPECT_EQ(&eng::Prefs::Current(), replacement.get());
    // Replacing the store copies nothing over: x stays behind in the first one.
    EXPECT_FALSE(eng::Prefs::Current().HasKey("x"));

    eng::Prefs::SetCurrent(nullptr);
    EXPECT_NE(&eng::Prefs::Current(), replacement.get());
    // Resetting gives an empty memory store, so the x = 1 written at the start doesn't come back
    // either.
    EXPECT_FALSE(eng::Prefs::Current().HasKey("x"));
}
