/*
 * Starts whole headless apps inside the test process and checks what they leave behind: the JSON
 * summary, the stored preferences and the language the screens use. Each test fills in
 * LaunchOptions, builds an App and needs Start to succeed before it touches eng::Prefs::Current or
 * the save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/NamedValues.h"
#include "engine/data/Prefs.h"
#include "save/SaveData.h"
#include "support/TempFolder.h"
#include "uikit/Localization.h"

namespace {

class AppTest : public ::testing::Test {
  protected:
    // Named values are reached through static calls, so what one app published could otherwise
    // still be there for the next test.
    void TearDown() override { eng::NamedValues::Clear(); }
};

TEST_F(AppTest, HeadlessRunReachesLoadSceneAndSummarises) {
    LaunchOptions options;
    options.headless = true;
    options.maxFrames = 12;
    App app(options);
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(app.Run(), 0);
    auto summary = nlohmann::json::parse(app.Summary());
    EXPECT_EQ(summary["scene"], "Load");
    EXPECT_EQ(summary["frames"], 12);
    EXPECT_EQ(summary["stopped"], "frame-limit");
}

TEST_F(AppTest, HeadlessRunKeepsProgressInMemoryUnlessGivenAFile) {
    TempFolder dir;
    auto file = dir / "prefs.db";
    {
        LaunchOptions options;
        options.headless = true;
        options.prefsPath = file.string();
        options.maxFrames = 1;
        App app(options);
        ASSERT_TRUE(app.Start());
        eng::Prefs::Current().SetInt("SaveData.LifeKey", 3);
        app.Run();
    }
    {
        LaunchOptions options;
        options.headless = true;
        options.prefsPath = file.string();
        App app(options);
        ASSERT_TRUE(app.Start());
        // The first app has gone out of scope, so the 3 has to come back from the file; the
        // fallback of 5 would show that it was lost.
        EXPECT_EQ(eng::Prefs::Current().GetInt("SaveData.LifeKey", 5), 3);
    }
    {
        LaunchOptions options;
        options.headless = true;
        // No prefsPath this time, in the same process as two apps that had the key, so a value
        // carried over from them would show here.
        App app(options);
        ASSERT_TRUE(app.Start());
        EXPECT_FALSE(eng::Prefs::Current().HasKey("SaveData.LifeKey"));
    }
}

}  // namespace

TEST(AppLanguageTest, TheLanguageFlagChoosesTheLanguageTheScreensSpeak) {
    for (auto [language, name] : {std::pair{1, "Korean"}, std::pair{0, "Japanese"}}) {
        LaunchOptions options;
        options.headless = true;
        options.maxFrames = 12;
        options.language = language;
        App app(options);
        ASSERT_TRUE(app.Start()) << app.error();
        app.Run();
        EXPECT_EQ(SaveData::Language(), language);
        EXPECT_EQ(Localization::MainLanguage(), name);
    }
}
