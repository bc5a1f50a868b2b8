/*
 * Runs small scripts through a headless App on a menu built here, and checks what the script
 * commands do to input, scenes, window events, output and exit codes. StartWithScript writes the
 * script to a file, starts the app and registers the menu scene; the script's first command then
 * opens it during Run. Watcher components on the canvas record what the engine's input reports
 * each frame, and buttons publish their click counts as named values that scripts and tests read
 * back. The watchers belong to the scene, so they are read after Run while the app is still alive.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// Where the pointer went down, moved and came up, as the game's own input reads it each frame.
class PointerWatcher : public eng::Component {
  public:
    std::vector<glm::vec2> downs;
    std::vector<glm::vec2> ups;
    int moves = 0;
    int backKeys = 0;
    std::vector<eng::Input::NavKey> navKeys;
    int backTabs = 0;
    std::vector<eng::Input::ActionKey> actionKeys;
    // The highest count seen in one frame, since the fingers are up again by the time a test
    // looks.
    int mostFingers = 0;
    std::vector<bool> downsByTouch;
    float scrolled = 0.f;
    glm::vec2 scrolledAt{0.f};
    void Update() override {
        using Nav = eng::Input::NavKey;
        using Action = eng::Input::ActionKey;
        for (Nav key : {Nav::Up, Nav::Down, Nav::Left, Nav::Right, Nav::Enter, Nav::Tab})
            if (eng::Input::GetNavKeyDown(key)) navKeys.push_back(key);
        // BackTab is counted apart from the keys above, so it does not turn up in navKeys; the
        // bool adds 0 or 1.
        backTabs += eng::Input::GetNavKeyDown(Nav::BackTab);
        for (Action key : {Action::Hint, Action::Shuffle})
            if (eng::Input::GetActionKeyDown(key)) actionKeys.push_back(key);
        mostFingers = std::max(mostFingers, eng::Input::touchCount());
        if (eng::Input::scrollDelta() != 0.f) {
            scrolled += eng::Input::scrollDelta();
            scrolledAt = eng::Input::pointerPosition();
        }
        // Filled in the same frame as downs, so entry i of both lists tells of the same press.
        if (eng::Input::GetPointerDown()) downsByTouch.push_back(eng::Input::pointerFromTouch());
        if (eng::Input::GetPointerDown()) downs.push_back(eng::Input::pointerPosition());
        // Counts the frames in which the pointer is held after the one it went down in, whether or
        // not its position changed.
        if (eng::Input::GetPointer() && !eng::Input::GetPointerDown()) ++moves;
        if (eng::Input::GetPointerUp()) ups.push_back(eng::Input::pointerPosition());
        if (eng::Input::GetBackKeyDown()) ++backKeys;
    }
};

// Every going to the background (true) and coming back (false) the components were told of.
class PauseWatcher : public eng::Component {
  public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// Shows its object after a number of frames.
class ShowLater : public eng::Component {
  public:
    eng::Object* target = nullptr;
    int frames = 0;
    void Update() override {
        // Fires once, when the count reaches zero, and goes on counting below it. A start value of
        // 0 would step to -1 and show nothing.
        if (--frames == 0) target->SetActive(true);
    }
};

// Slides its object to the right for a number of frames, as a dialog's control moves while it opens.
class SlideIn : public eng::Component {
  public:
    int frames = 0;
    void Update() override {
        // The count is tested before it drops, so 6 gives exactly six steps: 6 * 70 = 420 units,
        // which takes the Sliding button's centre from x 100 to x 520.
        if (frames-- <= 0) return;
        auto* rect = object()->GetComponent<eng::RectTransform>();
        // One step is more than half the width of the Sliding button, 70 against 60, so a point at
        // its centre lies outside it a frame later.
        rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(70.f, 0.f));
    }
};

// An element whose centre sits at a canvas point (origin bottom left, one unit a pixel), with an image.
eng::Object* Box(const std::string& name, eng::Object* parent, glm::vec2 centre, glm::vec2 size) {
    eng::Object* object = eng::Object::Create(name, parent);
    auto* rect = object->AddComponent<eng::RectTransform>();
    // Both anchors are the parent's bottom left corner and the pivot is the element's middle, so
    // the centre is measured from the parent's corner, which for a nested box is not the canvas's.
    rect->SetAnchoring({{0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, centre, size});
    object->AddComponent<eng::Image>();
    return object;
}

void PublishClicks(eng::Button* button, const std::string& name, bool inSummary = false) {
    // The listener and the published value both outlive this call, so they share ownership of the
    // counter.
    auto clicks = std::make_shared<int>(0);
    button->onClick.AddListener([clicks] { ++*clicks; });
    eng::NamedValues::Register(
        name, [clicks] { return std::to_string(*clicks); }, inSummary);
}

// A menu laid out on the 720 x 1280 canvas: a button, a toggle, a locked button, a button under a cover,
// a text field, a button that shows up late, and watchers of the pointer and of the background.
void BuildMenu() {
    // Positions here count y upwards from the bottom, while script points count it downwards from
    // the top: the start button at y 400 is tapped by a script at y 880. The failure messages and
    // the expected pointer positions in the tests depend on these numbers, so moving an element
    // means changing them too.
    eng::Object* canvas = eng::Object::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<PointerWatcher>();
    canvas->AddComponent<PauseWatcher>();
    PublishClicks(Box("Start Button", canvas, {360, 400}, {200, 100})->AddComponent<eng::Button>(),
                  "menu.presses", true);
    auto* toggle = Box("Sound", canvas, {360, 600}, {200, 100})->AddComponent<eng::Toggle>();
    // The callback holds a plain pointer to the toggle, so the value may be read only while this
    // menu exists. The name field below is published in the same way.
    eng::NamedValues::Register("menu.sound", [toggle] { return toggle->isOn() ? "on" : "off"; });
    Box("Locked", canvas, {600, 600}, {100, 100})->AddComponent<eng::Button>()->SetInteractable(false);
    PublishClicks(Box("Covered", canvas, {360, 800}, {200, 100})->AddComponent<eng::Button>(),
                  "menu.covered");
    // Made after the button with the same centre and twice its size, so a tap at the button's
    // centre lands on this box instead.
    Box("Cover", canvas, {360, 800}, {400, 200});
    eng::Object* field = Box("Name", canvas, {360, 1000}, {400, 80});
    auto* input = field->AddComponent<eng::InputField>();
    // The text's centre is given within the field: (200, 40) is the middle of 400 x 80.
    input->textComponent = Box("Text", field, {200, 40}, {400, 80})->AddComponent<eng::Text>();
    eng::NamedValues::Register("menu.name", [input] { return input->text(); });
    eng::Object* late = Box("Late", canvas, {120, 1200}, {100, 60});
    PublishClicks(late->AddComponent<eng::Button>(), "menu.late");
    late->SetActive(false);
    eng::Object* sliding = Box("Sliding", canvas, {100, 1100}, {120, 60});
    PublishClicks(sliding->AddComponent<eng::Button>(), "menu.sliding");
    sliding->AddComponent<SlideIn>()->frames = 6;
    auto* later = canvas->AddComponent<ShowLater>();
    later->target = late;
    // The wait test takes its bounds on the number of frames from this value.
    later->frames = 20;
}

class ScriptDriverTest : public ::testing::Test {
  protected:
    // The published callbacks point into the menu of the test that has just ended, so they must
    // not stay registered for the next one.
    void TearDown() override { eng::NamedValues::Clear(); }

    std::filesystem::path WriteScript(const std::string& script) {
        // The process id keeps test processes that run at once apart, and the test's name keeps
        // tests apart. Scripts of one test share a path, so writing the next one replaces the
        // last; that works because a script is read in Start.
        auto path = std::filesystem::temp_directory_path() /
                    ("bw-script-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        // The stream is a temporary that closes at the end of this statement, so the whole script
        // is on disk before the path is returned.
        std::ofstream(path) << script;
        return path;
    }

    // A headless app whose script starts on the menu.
    std::unique_ptr<App> StartWithScript(const std::string& script) {
        LaunchOptions options;
        options.headless = true;
        options.scriptPath = WriteScript("scene Menu\nframes 1\n" + script).string();
        auto app = std::make_unique<App>(options);
        // An ASSERT cannot be used in a function that returns a value, so a failed start is
        // recorded and the test goes on.
        EXPECT_TRUE(app->Start()) << app->error();
        // Registered after Start but before Run. This is in time because scene names are looked up
        // when the command runs, as the "scene Nowhere" case shows.
        app->engine().scenes().Register("Menu", 7, BuildMenu);
        return app;
    }

    template <typename Watcher>
    Watcher& Watching() {
        // The result is used without a null check, so the current scene must have a Canvas with
        // this component on it.
        return *eng::Object::FindObject("Canvas")->GetComponent<Watcher>();
    }
};

TEST_F(ScriptDriverTest, PressTapsTheCentreOfTheControlThroughTheInput) {
    auto app = StartWithScript(R"(press Canvas/Start Button
press Canvas/Start Button
expect menu.presses 2
expect menu.sound off
press Canvas/Sound
expect menu.sound on
tap 360 880
quit
)");
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->stopReason(), App::StopReason::Quit);
    auto summary = nlohmann::json::parse(app->Summary());
    // The value was published as text, yet it compares equal to a number here, so the summary has
    // to hold it as a JSON number.
    EXPECT_EQ(summary["menu.presses"], 3) << "the tap at the button's centre pressed it too";
    // Script points have their origin at the top left; input's is at the bottom left of 720 x 1280.
    auto& pointer = Watching<PointerWatcher>();
    // In script order: two presses of the start button, one of the toggle, and the tap at (360,
    // 880), which is y 1280 - 880 = 400 and so the start button again.
    const std::vector<glm::vec2> centres = {{360, 400}, {360, 400}, {360, 600}, {360, 400}};
    EXPECT_EQ(pointer.downs, centres);
    EXPECT_EQ(pointer.ups, centres) << "each press is a down and an up in the same place";
}

TEST_F(ScriptDriverTest, AFailedCommandStopsTheRunWithExitCodeTwo) {
    struct Case {
        const char* script;
        const char* message;
    };
    // These scripts all parse, so Start succeeds and the error comes up while the command runs.
    // The covered button shows the change of origin: its centre is at y 800 on the canvas and is
    // reported as 1280 - 800 = 480. A wait that runs out of time names the last thing that stood
    // in its way.
    const Case cases[] = {
        {"press Canvas/Missing\n", "no active object at \"Canvas/Missing\""},
        {"press Canvas/Locked\n", "\"Canvas/Locked\" does not take presses right now"},
        {"press Canvas/Covered\n",
         "\"Canvas/Covered\" is covered: a tap at its centre (360, 480) lands on \"Canvas/Cover\""},
        {"press Canvas/Late\n", "no active object at \"Canvas/Late\""},
        {"expect menu.presses 5\n", "menu.presses is \"0\", expected \"5\""},
        {"read unknown.value\n", "no value is published"},
        {"tap unknown.point\n", "no value is published as \"unknown.point\""},
        {"tap menu.presses\n", "menu.presses is \"0\", not a point X Y"},
        {"tap game.freePair.first\n", "game.freePair.first is \"none\", not a point X Y"},
        {"scene Nowhere\n", "no scene"},
        {"type hello\n", "no input field has the focus"},
        {"wait Canvas/Covered 1\n", "gave up waiting: \"Canvas/Covered\" is covered"},
        {"wait-scene Title 0.5\n", "gave up waiting: the scene is \"Menu\", not \"Title\""},
        {"read-text Canvas/Nothing\n", "no active object"},
        {"screenshot /nonexistent/folder/x.png\n", "Could not write /nonexistent/folder/x.png"},
    };
    for (const Case& test : cases) {
        // A fresh capture for each case, so that a message from an earlier script cannot satisfy a
        // later one.
        eng::LogCapture log;
        auto app = StartWithScript(test.script);
        EXPECT_EQ(app->Run(), 2) << test.script;
        EXPECT_EQ(app->stopReason(), App::StopReason::ScriptError);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, test.message)) << test.script;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "script line 3")) << test.script;
        // TearDown comes only after the last case, and the next app publishes the same names
        // again.
        eng::NamedValues::Clear();
    }
}

TEST_F(ScriptDriverTest, AScriptThatDoesNotParseIsRefusedBeforeAnyFrameWithItsLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\ndance wildly\n", "script line 2: unknown command \"dance\""},
        {"# set up\n\nframes lots\n", "script line 3: \"lots\" is not a frame count"},
        {"tap 10\n", "script line 1: \"10\" is not a point X Y"},
        {"drag 1 2 3\n", "script line 1: \"1 2 3\" is not X1 Y1 X2 Y2 [SECONDS]"},
        {"drag 1 2 3 4 0\n", "a drag takes a time above zero"},
        {"key f13\n", "script line 1: no key \"f13\""},
        {"pad z\n", "script line 1: no controller button \"z\""},
        {"pinch 1 2\n", "script line 1: \"1 2\" is not X Y SCALE [SECONDS]"},
        {"pinch 1 2 0\n", "a pinch scales by a number above zero"},
        {"wheel 1 2\n", "script line 1: \"1 2\" is not X Y NOTCHES"},
        {"window explode\n", "no window event \"explode\""},
        {"back twice\n", "\"back\" takes no argument"},
        {"wait-scene Title soon\n", "\"Title soon\" is not NAME [SECONDS]"},
        {"press\n", "\"press\" needs an argument"},
    };
    for (const Case& test : cases) {
        LaunchOptions options;
        options.headless = true;
        // Written without the two lines that StartWithScript adds, so the line numbers in the
        // messages are those of the script as it stands above.
        options.scriptPath = WriteScript(test.script).string();
        App app(options);
        EXPECT_FALSE(app.Start()) << test.script;
        // The same code that a command failing later makes Run return.
        EXPECT_EQ(app.startFailureCode(), 2) << test.script;
        EXPECT_NE(app.error().find(test.message), std::string::npos) << app.error();
    }
    LaunchOptions options;
    options.headless = true;
    options.scriptPath = "/nonexistent/script.txt";
    App missing(options);
    EXPECT_FALSE(missing.Start());
    EXPECT_EQ(missing.startFailureCode(), 2);
    EXPECT_NE(missing.error().find("cannot read script"), std::string::npos);
}

TEST_F(ScriptDriverTest, DragMovesThePointerOverFramesAndLetsGoAtTheEnd) {
    auto app = StartWithScript("drag 100 200 300 400 0.2\nquit\n");
    EXPECT_EQ(app->Run(), 0);
    auto& pointer = Watching<PointerWatcher>();
    ASSERT_EQ(pointer.downs.size(), 1u);
    // Script y 200 is input y 1280 - 200 = 1080, and the end at y 400 is 880.
    EXPECT_EQ(pointer.downs[0], glm::vec2(100, 1080));
    EXPECT_EQ(pointer.moves, 6) << "0.2 s is six frames of movement";
    ASSERT_EQ(pointer.ups.size(), 1u);
    EXPECT_EQ(pointer.ups[0], glm::vec2(300, 880));
}

TEST_F(ScriptDriverTest, TypeAndKeysReachTheFocusedFieldAsEvents) {
    // Longer than one SDL text event holds, with characters of several bytes on the cut.
    const std::string name = "プレイヤーの名前はとても長いです";
    // Two steps to the left put the caret in front of the last two characters, so "ab" goes in
    // between them and the rest. Enter then takes the focus from the field, and the three ways of
    // going back that follow are counted by the watcher.
    auto app = StartWithScript("press Canvas/Name\ntype " + name +
                               "\nkey left\nkey left\ntype ab\nkey enter\nexpect menu.name "
                               "プレイヤーの名前はとても長いabです\nkey back\nkey escape\nback\nquit\n");
    EXPECT_EQ(app->Run(), 0) << app->error();
    EXPECT_EQ(eng::NamedValues::Get("menu.name"), "プレイヤーの名前はとても長いabです");
    EXPECT_EQ(Watching<PointerWatcher>().backKeys, 3)
        << "with no field in focus, back and Escape are the back key";
    EXPECT_TRUE(Watching<PointerWatcher>().navKeys.empty()) << "the focused field took the arrows and enter";
}

TEST_F(ScriptDriverTest, ArrowsEnterAndTabWithNoFieldInFocusAreNavigationKeys) {
    using Nav = eng::Input::NavKey;
    auto app = StartWithScript("key up\nkey down\nkey left\nkey right\nkey enter\nkey tab\nframes 1\nquit\n");
    EXPECT_EQ(app->Run(), 0) << app->error();
    EXPECT_EQ(Watching<PointerWatcher>().navKeys,
              (std::vector<Nav>{Nav::Up, Nav::Down, Nav::Left, Nav::Right, Nav::Enter, Nav::Tab}));
}

TEST_F(ScriptDriverTest, APinchIsTwoFingersAndTheFirstIsAlsoThePointerAsATouchScreenReportsIt) {
    auto app = StartWithScript("pinch 360 640 2 0.2\nframes 1\nquit\n");
    // As the board does; other screens take the first finger only.
    eng::Input::SetMultiTouchEnabled(true);
    EXPECT_EQ(app->Run(), 0) << app->error();
    auto& watcher = Watching<PointerWatcher>();
    // The second finger never shows up in downs: the pointer follows the first alone, so there is
    // one down and one up for the whole pinch.
    EXPECT_EQ(watcher.mostFingers, 2);
    ASSERT_EQ(watcher.downs.size(), 1u);
    EXPECT_EQ(watcher.downs[0], glm::vec2(300, 640)) << "the left finger, 60 pixels from the centre";
    EXPECT_EQ(watcher.downsByTouch, std::vector<bool>{true});
    ASSERT_EQ(watcher.ups.size(), 1u);
    // Scaling by 2 moves the finger from 60 to 120 pixels left of the centre, 360 - 120 = 240.
    EXPECT_EQ(watcher.ups[0], glm::vec2(240, 640)) << "twice as far apart at the end";
}

TEST_F(ScriptDriverTest, WheelDoubleTapControllerButtonsAndPlayKeysReachTheInput) {
    using Nav = eng::Input::NavKey;
    using Action = eng::Input::ActionKey;
    // Hint comes from H and the controller's X, Shuffle from S and Y, which gives the two pairs
    // expected below. Space and A both arrive as Enter, followed by the controller's Up. Scripts'
    // y 200 and y 60 turn into 1080 and 1220.
    auto app = StartWithScript(
        "wheel 100 200 3\ndouble-tap 50 60\nkey h\nkey s\nkey space\npad x\npad y\npad a\npad up\npad start\n"
        "pad b\nkey shift-tab\nframes 1\nquit\n");
    EXPECT_EQ(app->Run(), 0) << app->error();
    auto& watcher = Watching<PointerWatcher>();
    EXPECT_EQ(watcher.scrolled, 3.f);
    EXPECT_EQ(watcher.scrolledAt, glm::vec2(100, 1080)) << "the wheel turns where the mouse is";
    EXPECT_EQ(watcher.downs, (std::vector<glm::vec2>{{50, 1220}, {50, 1220}}));
    EXPECT_EQ(watcher.downsByTouch, (std::vector<bool>{false, false})) << "a double tap is the mouse's";
    EXPECT_EQ(watcher.actionKeys,
              (std::vector<Action>{Action::Hint, Action::Shuffle, Action::Hint, Action::Shuffle}));
    EXPECT_EQ(watcher.navKeys, (std::vector<Nav>{Nav::Enter, Nav::Enter, Nav::Up})) << "space and A pick";
    EXPECT_EQ(watcher.backTabs, 1);
    EXPECT_EQ(watcher.backKeys, 2) << "Start and B are the back key";
}

TEST_F(ScriptDriverTest, WaitHoldsTheScriptUntilTheControlCanBePressed) {
    auto app = StartWithScript("wait Canvas/Late 2\npress Canvas/Late\nexpect menu.late 1\nquit\n");
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->stopReason(), App::StopReason::Quit);
    EXPECT_GE(app->framesRun(), 20) << "it waited for the button to show";
    // The wait is allowed 2 s, which is 60 frames at the 30 a second the drag test relies on, so
    // one that sat out its full time would break this bound.
    EXPECT_LT(app->framesRun(), 32) << "and went on as soon as it could";
}

TEST_F(ScriptDriverTest, WaitLetsAMovingControlSettleBeforeItCounts) {
    // Pressed while it slides, the release lands beside it and nothing is clicked, as with a finger.
    auto pressedAtOnce = StartWithScript("press Canvas/Sliding\nexpect menu.sliding 0\nquit\n");
    EXPECT_EQ(pressedAtOnce->Run(), 0);
    eng::NamedValues::Clear();
    auto waited =
        StartWithScript("wait Canvas/Sliding 2\npress Canvas/Sliding\nexpect menu.sliding 1\nquit\n");
    EXPECT_EQ(waited->Run(), 0);
    // Six frames of sliding and at least five more in which the button stands still, or the wait
    // ended too early.
    EXPECT_GE(waited->framesRun(), 6 + 5) << "it waited for the slide to end";
}

TEST_F(ScriptDriverTest, WindowEventsSendTheAppToTheBackgroundOncePerTrip) {
    struct Case {
        const char* script;
        std::vector<bool> heard;
        App::StopReason stop;
    };
    // Two trips need a return between them, so restore appears as false. Quitting and closing the
    // window pause the components, but a script that simply runs out does not, which is why the
    // second list ends in false and the last one is empty.
    const Case cases[] = {
        // Minimised and then out of focus is one trip; the quit after it is not another.
        {"window minimise\nwindow focus-lost\nquit\n", {true}, App::StopReason::Quit},
        {"window focus-lost\nwindow restore\nwindow minimise\nwindow restore\nframes 2\n",
         {true, false, true, false},
         App::StopReason::ScriptEnd},
        // Quitting from the foreground takes the app to the background on the way out.
        {"frames 2\nquit\n", {true}, App::StopReason::Quit},
        {"window close\nframes 5\n", {true}, App::StopReason::PlatformClosed},
        {"frames 2\n", {}, App::StopReason::ScriptEnd},
    };
    for (const Case& test : cases) {
        auto app = StartWithScript(test.script);
        app->Run();
        EXPECT_EQ(app->stopReason(), test.stop) << test.script;
        // Read before the app goes at the end of this round, since the watcher goes with its
        // scene.
        EXPECT_EQ(Watching<PauseWatcher>().heard, test.heard) << test.script;
        eng::NamedValues::Clear();
    }
}

TEST_F(ScriptDriverTest, ReadTextAndTheSavePrintWhatIsShownAndStored) {
    auto app = StartWithScript(
        "press Canvas/Name\ntype Mika\nread-text Canvas/Name\nread save.lives\n"
        "expect scene Menu\nexpect save.language ja\nquit\n");
    ::testing::internal::CaptureStdout();
    // The code is kept and checked later, so that the capture is closed before an expectation can
    // print.
    int code = app->Run();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(printed.find("Canvas/Name=Mika\n"), std::string::npos) << printed;
    // No preferences file is given, so this is the number of lives a new save starts with.
    EXPECT_NE(printed.find("save.lives=5\n"), std::string::npos) << printed;
}

}  // namespace
