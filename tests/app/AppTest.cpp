#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Object.h"
#include "engine/core/Pressable.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "save/SaveData.h"
#include "uikit/Localization.h"

namespace {

// A button stand-in that counts presses and can refuse them.
class CountingButton : public eng::Component, public eng::Pressable {
  public:
    int presses = 0;
    bool interactable = true;
    bool Press() override {
        if (!interactable) return false;
        ++presses;
        return true;
    }
};

// Remembers where the pointer went down in the last frame that saw it.
class PointerWatcher : public eng::Component {
  public:
    glm::vec2 downAt{-1.f};
    int upFrames = 0;
    void Update() override {
        if (eng::Input::GetPointerDown()) downAt = eng::Input::pointerPosition();
        if (eng::Input::GetPointerUp()) ++upFrames;
    }
};

class AppTest : public ::testing::Test {
  protected:
    void TearDown() override { eng::NamedValues::Clear(); }

    std::unique_ptr<App> StartWithScript(const std::string& script) {
        auto path = std::filesystem::temp_directory_path() /
                    ("bw-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        std::ofstream(path) << script;
        LaunchOptions options;
        options.headless = true;
        options.scriptPath = path.string();
        auto app = std::make_unique<App>(options);
        EXPECT_TRUE(app->Start()) << app->error();
        app->engine().scenes().Register("Menu", 7, [] {
            eng::Object* canvas = eng::Object::Create("Canvas");
            eng::Object* button = eng::Object::Create("Start Button", canvas);
            button->AddComponent<CountingButton>();
            canvas->AddComponent<PointerWatcher>();
            // The interface's own controls take script presses as they take taps.
            eng::Object* ok = eng::Object::Create("OK", canvas);
            auto* real = ok->AddComponent<eng::Button>();
            auto clicks = std::make_shared<int>(0);
            real->onClick.AddListener([clicks] { ++*clicks; });
            eng::NamedValues::Register("menu.clicks", [clicks] { return std::to_string(*clicks); });
            eng::Object* locked = eng::Object::Create("Locked", canvas);
            locked->AddComponent<eng::Button>()->SetInteractable(false);
            eng::Object* sound = eng::Object::Create("Sound", canvas);
            auto* toggle = sound->AddComponent<eng::Toggle>();
            eng::NamedValues::Register("menu.sound", [toggle] { return toggle->isOn() ? "on" : "off"; });
            eng::NamedValues::Register(
                "menu.presses",
                [button] { return std::to_string(button->GetComponent<CountingButton>()->presses); }, true);
        });
        return app;
    }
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

TEST_F(AppTest, ScriptPressesReadsAndTapsLikeAPlayer) {
    auto app = StartWithScript(R"(# open the menu and press its button twice
scene Menu
frames 1
press Canvas/Start Button
press Canvas/Start Button
expect menu.presses 2
tap 100 200
frames 2
quit
frames 100
)");
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->stopReason(), App::StopReason::Quit);
    auto summary = nlohmann::json::parse(app->Summary());
    EXPECT_EQ(summary["menu.presses"], 2) << "numbers keep their type in the summary";
    auto* watcher = eng::Object::FindObject("Canvas")->GetComponent<PointerWatcher>();
    // Script points have their origin at the top left; input's is at the bottom left of 720 x 1280.
    EXPECT_EQ(watcher->downAt, glm::vec2(100, 1080));
    EXPECT_EQ(watcher->upFrames, 1);
    EXPECT_LT(app->framesRun(), 10);
}

TEST_F(AppTest, ScriptErrorsStopTheRunWithExitCodeTwo) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"scene Menu\nframes 1\npress Canvas/Missing\n", "no active object at \"Canvas/Missing\""},
        {"scene Menu\nframes 1\nexpect menu.presses 5\n", "menu.presses is \"0\", expected \"5\""},
        {"read unknown.value\n", "no value is published"},
        {"frames lots\n", "not a frame count"},
        {"tap 10\n", "not a point"},
        {"scene Nowhere\n", "no scene"},
        {"scene Menu\nframes 1\npress Canvas/Locked\n", "\"Canvas/Locked\" does not take presses right now"},
        {"screenshot /nonexistent/folder/x.png\n", "Could not write /nonexistent/folder/x.png"},
    };
    for (const Case& test : cases) {
        eng::LogCapture log;
        auto app = StartWithScript(test.script);
        EXPECT_EQ(app->Run(), 2) << test.script;
        EXPECT_EQ(app->stopReason(), App::StopReason::ScriptError);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, test.message)) << test.script;
        eng::NamedValues::Clear();
    }
}

TEST_F(AppTest, ScriptPressesTheInterfacesButtonsAndToggles) {
    auto app = StartWithScript(R"(scene Menu
frames 1
press Canvas/OK
press Canvas/OK
expect menu.clicks 2
expect menu.sound off
press Canvas/Sound
expect menu.sound on
quit
)");
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->stopReason(), App::StopReason::Quit);
}

TEST_F(AppTest, ScriptThatDoesNotParseIsRefusedAtStart) {
    auto path = std::filesystem::temp_directory_path() / "bw-bad-script.txt";
    std::ofstream(path) << "frames 1\ndance wildly\n";
    LaunchOptions options;
    options.headless = true;
    options.scriptPath = path.string();
    App app(options);
    EXPECT_FALSE(app.Start());
    EXPECT_NE(app.error().find("script line 2: unknown command \"dance\""), std::string::npos) << app.error();

    options.scriptPath = "/nonexistent/script.txt";
    App missing(options);
    EXPECT_FALSE(missing.Start());
    EXPECT_NE(missing.error().find("cannot read script"), std::string::npos);
}

TEST_F(AppTest, ScriptEndingWithoutQuitStopsAfterItsLastCommand) {
    auto app = StartWithScript("frames 3\n");
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->stopReason(), App::StopReason::ScriptEnd);
    EXPECT_EQ(app->framesRun(), 3);
}

TEST_F(AppTest, HeadlessRunKeepsProgressInMemoryUnlessGivenAFile) {
    auto dir = std::filesystem::temp_directory_path() / "bw-app-prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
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
        EXPECT_EQ(eng::Prefs::Current().GetInt("SaveData.LifeKey", 5), 3);
    }
    {
        LaunchOptions options;
        options.headless = true;
        App app(options);
        ASSERT_TRUE(app.Start());
        EXPECT_FALSE(eng::Prefs::Current().HasKey("SaveData.LifeKey"));
    }
    std::filesystem::remove_all(dir);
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
