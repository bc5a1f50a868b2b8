/*
 * Checks two pieces of the shell from end to end: the fade that covers a scene change and the load
 * scene's error dialog in two languages. The first test steps a headless App frame by frame,
 * records the overlay's alpha after each step and compares the list with the expected curve. The
 * second renders with a real RenderSystem on a hidden window, opens the dialog through
 * LoadingPanel and saves a PNG per language. Both reach the widgets through static instances, so
 * the scenes that create them must be loaded first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "screens/BootScene.h"
#include "screens/LoadScene.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/FadeInOut.h"
#include "uikit/LoadingPanel.h"
#include "uikit/Localization.h"
#include "uikit/SceneChange.h"

using SceneChangeEffect::FadeInOut;

namespace {

// The overlay's alpha as drawn this frame, or -1 while it is hidden.
float OverlayAlpha() {
    FadeInOut* fade = FadeInOut::Instance();
    // Hidden needs a value outside 0 to 1, because an overlay that is still active but fully
    // transparent reports 0, and the test tells the two apart at frames 20 and 21.
    return fade->image->object()->activeSelf() ? fade->image->color.a : -1.f;
}

TEST(ShellScenarioTest, HeadlessAppSwitchesScenesThroughTheFadeAndDropsASecondRequest) {
    LaunchOptions options;
    options.headless = true;
    App app(options);
    ASSERT_TRUE(app.Start()) << app.error();
    app.engine().scenes().Register("First", 20, [] { eng::Object::Create("FirstScreen"); });
    app.engine().scenes().Register("Second", 21, [] { eng::Object::Create("SecondScreen"); });
    app.StepFrame();
    ASSERT_EQ(app.engine().scenes().activeSceneName(), "Load");
    ASSERT_NE(FadeInOut::Instance(), nullptr) << "the boot scene made the overlay";

    for (const char* target : {"First", "Second"}) {
        SCOPED_TRACE(target);
        SceneChange::FadeInOut(target);
        EXPECT_TRUE(FadeInOut::IsActive());
        std::vector<float> alphas;
        std::string seenFirst;
        for (int frame = 0; frame < 30; ++frame) {
            // Three steps have run by now, so alpha stands near 0.3. Were this request taken, the
            // round would end in Load instead of the target.
            if (frame == 3) SceneChange::FadeInOut("Load");  // mid-fade: dropped
            app.StepFrame();
            alphas.push_back(OverlayAlpha());
            if (frame == 0) seenFirst = app.engine().scenes().activeSceneName();
        }
        EXPECT_NE(seenFirst, target) << "the old scene stays while the screen is covered";
        // Ten steps of 0.1 up to exactly 1, the idle frame, ten steps down to exactly 0, then hidden.
        ASSERT_GE(alphas.size(), 23u);
        // Repeated float steps of 0.1 pick up rounding, hence the tolerance here; both ends of the
        // fade are compared exactly.
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(alphas[i], 0.1f * (i + 1), 1e-4f) << "frame " << i;
        EXPECT_EQ(alphas[9], 1.f);
        EXPECT_EQ(alphas[10], 1.f);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(alphas[11 + i], 1.f - 0.1f * (i + 1), 1e-4f) << "frame " << 11 + i;
        EXPECT_EQ(alphas[20], 0.f);
        EXPECT_EQ(alphas[21], -1.f);
        EXPECT_EQ(app.engine().scenes().activeSceneName(), target);
        EXPECT_NE(eng::Object::FindObject(std::string(target) + "Screen"), nullptr);
    }
}

// Draws the load scene's error dialog into a hidden window and saves it in both languages.
TEST(ShellScreenshotTest, ErrorDialogInJapaneseAndKorean) {
    eng::WindowOptions windowOptions;
    windowOptions.hidden = true;
    std::string error;
    std::unique_ptr<eng::Window> window = eng::Window::Create(windowOptions, &error);
    // A machine that cannot provide a window skips the test, while a renderer that fails on an
    // existing window counts as a failure.
    if (!window) GTEST_SKIP() << "no offscreen window: " << error;
    eng::Engine engine;
    eng::RenderSystem renderer(*window);
    ASSERT_TRUE(renderer.Initialize(&error)) << error;
    renderer.Install(engine);
    eng::UiRenderer painter;
    painter.Install(renderer);
    engine.scenes().Register("Boot", 0, BootScene::Build);
    engine.scenes().Register("Load", 1, LoadScene::Build);
    engine.scenes().LoadSceneNow("Boot");
    engine.scenes().LoadSceneNow("Load");
    engine.Run(2);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bw-shell-shots";
    std::filesystem::create_directories(folder);
    struct Shot {
        const char* language;
        const char* file;
        const char* message;
    };
    for (Shot shot : {Shot{"Japanese", "error-dialog-ja.png", "通信エラー"},
                      Shot{"Korean", "error-dialog-ko.png", "통신 오류"}}) {
        SCOPED_TRACE(shot.language);
        // The language is switched before OpenError, so the dialog opens with this round's text
        // and font.
        Localization::Initialize(shot.language);
        LoadingPanel::CloseLoad();
        LoadingPanel::OpenError([] {});
        engine.Run(20);
        DialogOpenClose* dialog = LoadingPanel::Instance()->errorWindow.Get();
        ASSERT_TRUE(dialog->object()->activeSelf());
        auto* message = dialog->object()->Find("Frame/Message")->GetComponent<eng::Text>();
        EXPECT_NE(message->text.find(shot.message), std::string::npos) << message->text;
        EXPECT_EQ(message->fontKey, shot.language);
        const std::filesystem::path path = folder / shot.file;
        renderer.RenderFrame();
        ASSERT_TRUE(renderer.SaveScreenshot(path.string(), &error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        LoadingPanel::Instance()->ClickRetry();
    }
    // The language is static state that outlives the test, so the last round's Korean is replaced
    // for whatever runs next in the process.
    Localization::Initialize("Japanese");
}

}  // namespace
