/*
 * Moves a player's progress between devices through the real takeover panel, with a headless App
 * talking over HTTP to an embedded server. The fixture keeps one server and database per test and
 * runs one App at a time; a device is just a preference file, so starting the same name again
 * resumes it. Tests start a device, open the panel, type into fields and confirm, then compare the
 * result dialog with localized texts looked up by key. A result dialog has to be closed before the
 * next attempt.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/App.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/Url.h"
#include "online/User.h"
#include "save/SaveData.h"
#include "screens/TakeoverPanel.h"
#include "server/EmbeddedServer.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Localization.h"

namespace {

using namespace std::chrono_literals;

// The panel path ends in a slash so that page paths can be appended directly; the two dialog paths
// have none, and callers add "/Frame/..." themselves.
const std::string kPanel = "Dialog Canvas/TakeoverWindow/Frame/";
const std::string kConfirm = "Dialog Canvas/TakeoverConfirm";
const std::string kResult = "Dialog Canvas/TakeoverResult";

// One test's folder: a preference file per device and the server's database.
class ScratchFolder {
  public:
    // Process ID and test name together keep tests that run at the same time apart. Anything left
    // under the same name is removed first, so each test begins with no preferences and an empty
    // server folder.
    ScratchFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("bw-takeover-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // The overload with an error code does not throw on a file system error, which matters
        // inside a destructor; a folder that cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Counts log entries, not occurrences: an entry that holds the text twice adds one.
int CountLines(const eng::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const eng::LogEntry& entry : log.Entries())
        if (entry.message.find(text) != std::string::npos) ++count;
    return count;
}

// A missing object counts as not shown, so this can be polled before a scene has built its
// dialogs. A hidden parent also makes the answer false.
bool Shown(const std::string& path) {
    eng::Object* object = eng::Object::FindObject(path);
    return object && object->activeInHierarchy();
}

// Two devices, one after the other, against one server of the test's own.
class TakeoverScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bwserver::ServerOptions options;
        options.databasePath = folder.File("server.db");
        options.logRequests = false;
        server = std::make_unique<bwserver::EmbeddedServer>(options);
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        // The app goes first so that nothing sends requests while the server shuts down, then the
        // client's idle connections are closed, and the server stops last. The server object
        // exists even when SetUp failed at Start, so Stop has something to act on.
        app.reset();
        eng::Services().http->CloseIdleConnections();
        server->Stop();
    }

    // Starts the device of that name and waits for its title screen.
    void StartDevice(const std::string& device) {
        // Without this reset the new App would be constructed while the old one is still alive,
        // since the assignment below releases the old one only afterwards.
        app.reset();
        LaunchOptions options;
        options.headless = true;
        options.prefsPath = folder.File(device + ".db");
        options.serverUrl = server->BaseUrl();
        Orrin::Url::SetFallbackBase("");
        app = std::make_unique<App>(options);
        ASSERT_TRUE(app->Start()) << app->error();
        ASSERT_TRUE(RunUntil([&] { return Scene() == "Title"; })) << "still in " << Scene();
    }
    std::string Scene() { return app->engine().scenes().activeSceneName(); }
    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds bound = 15s) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        // Replies arrive in real time from the server, so the limit is wall clock time and each
        // frame is followed by a short sleep. The condition is tested before the first frame and
        // once more at the end, so it must be free of side effects.
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            app->StepFrame();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    }
    void Press(const std::string& path) {
        std::string error;
        // A fatal assertion leaves only this function; the calling test carries on after a failed
        // press.
        ASSERT_TRUE(app->Press(path, error)) << path << ": " << error;
        app->StepFrame();
    }
    bool Interactable(const std::string& path) {
        eng::Object* object = eng::Object::FindObject(path);
        return object && object->GetComponent<eng::Button>()->interactable();
    }
    // Types into a field and ends the editing, as leaving the field does, then lets any request finish.
    void Type(const std::string& path, const std::string& text) {
        // The path is relative to the panel. Setting the text alone is not enough: the end of
        // editing is raised by hand, as the panel reacts to it with its checks. If the overlay is
        // not up afterwards, the wait returns without running a frame.
        eng::Object* object = eng::Object::FindObject(kPanel + path);
        ASSERT_NE(object, nullptr) << path;
        auto* field = object->GetComponent<eng::InputField>();
        field->SetText(text);
        field->onEndEdit.Invoke(text);
        ASSERT_TRUE(RunUntil([] { return !Busy(); }));
    }
    // The loading overlay serves as the sign that a request is running. Being static, this can be
    // called from lambdas that capture nothing.
    static bool Busy() {
        return eng::Object::FindObject("Dialog Canvas/LoadingPanel/Loading") &&
               Shown("Dialog Canvas/LoadingPanel/Loading");
    }
    // Expects the title screen with no dialog open. The second wait lets the request made on
    // opening finish, because its reply decides whether the register or the change page appears.
    void OpenPanel() {
        Press("Canvas/SettingButton");
        Press("Dialog Canvas/SettingWindow/Frame/TakeoverButton");
        ASSERT_TRUE(RunUntil([] { return Shown(kPanel); }));
        ASSERT_TRUE(RunUntil([] { return !Busy(); }));
    }
    // Presses the page's button and the confirmation's OK, and returns the result dialog's text.
    std::string ConfirmAndResult(const std::string& button) {
        // Expectations here are non-fatal because gtest's fatal assertions need a function
        // returning void. The result dialog stays open, so the caller closes it before the next
        // press on the panel.
        Press(kPanel + button);
        EXPECT_TRUE(Shown(kConfirm));
        Press(kConfirm + "/Frame/OK");
        EXPECT_TRUE(RunUntil([] { return Shown(kResult) && !Busy(); }));
        return eng::Object::FindObject(kResult + "/Frame/Message")->GetComponent<eng::Text>()->text;
    }
    void CloseResult() {
        Press(kResult + "/Frame/OK");
        ASSERT_TRUE(RunUntil([] { return !Shown(kResult); }));
    }
    std::string LoadAttempt(const std::string& id, const std::string& password) {
        Type("LoadPage/IdInput", id);
        Type("LoadPage/PasswordInput", password);
        EXPECT_TRUE(Interactable(kPanel + "LoadPage/LoadButton"));
        return ConfirmAndResult("LoadPage/LoadButton");
    }
    std::string Status(const std::string& path) {
        return eng::Object::FindObject(kPanel + path)->GetComponent<eng::Text>()->text;
    }
    // The first device: some progress backed up, and a takeover ID registered through the panel.
    void RegisterOnFirstDevice(const std::string& id, const std::string& password) {
        StartDevice("A");
        // These numbers are what the other device is checked for after the takeover.
        SaveData::SetDiamond(123);
        SaveData::SetStar(1, 3);
        SaveData::SetStar(2, 2);
        StartDevice("A");  // the next start backs the progress up
        // Capturing starts before the panel opens, so the closing check covers typing, confirming
        // and the registration request.
        eng::LogCapture log;
        OpenPanel();
        ASSERT_TRUE(Shown(kPanel + "RegisterPage"));
        Type("RegisterPage/IdInput", id);
        EXPECT_EQ(Status("RegisterPage/IdStatus"), Localization::GetText("t54"));
        EXPECT_FALSE(Interactable(kPanel + "RegisterPage/RegisterButton")) << "the password is still missing";
        Type("RegisterPage/PasswordInput", password);
        ASSERT_TRUE(Interactable(kPanel + "RegisterPage/RegisterButton"));
        EXPECT_EQ(ConfirmAndResult("RegisterPage/RegisterButton"), Localization::GetText("t57"));
        CloseResult();
        EXPECT_FALSE(log.Contains(password)) << "the password stays out of the log";
    }

    static std::string Reason(const std::string& failureKey, const std::string& reasonKey) {
        std::string text = Localization::GetText(failureKey);
        // Builds the expected refusal by putting the reason's text in place of the three
        // characters "{0}". The failure text must contain that marker: otherwise find gives npos
        // and replace throws std::out_of_range.
        return text.replace(text.find("{0}"), 3, Localization::GetText(reasonKey));
    }

    // Declared first and so destroyed last, after the app and the server that keep files in it.
    ScratchFolder folder;
    std::unique_ptr<bwserver::EmbeddedServer> server;
    std::unique_ptr<App> app;
};

TEST_F(TakeoverScenarioTest, AnIdRegisteredOnOneDeviceBringsItsProgressToAnother) {
    RegisterOnFirstDevice("phoneA01", "pass1234");
    // Read while device A is still running, for the comparison with B's key at the end.
    const std::string firstId = Orrin::User::GenerateId().value_or("");

    // Reopening shows the change page from the kept reply, without asking again.
    {
        eng::LogCapture log;
        Press("Dialog Canvas/SettingWindow/Frame/TakeoverButton");
        EXPECT_TRUE(Shown(kPanel + "ChangePage"));
        EXPECT_EQ(Status("ChangePage/CurrentId/CurrentIdText"), "phoneA01");
        EXPECT_EQ(CountLines(log, "/Takeover/GetLinkJson"), 0);
        // Loading this device's own ID is refused with its reason.
        Press(kPanel + "Tabs/LoadTab");
        EXPECT_EQ(LoadAttempt("phoneA01", "pass1234"), Reason("t101", "t106"));
        CloseResult();
        EXPECT_TRUE(Shown(kPanel + "LoadPage")) << "a refusal stays on the panel";
    }

    StartDevice("B");
    // B starts from zero, so the 123 found later can only have come from the takeover.
    EXPECT_EQ(SaveData::Diamond(), 0);
    OpenPanel();
    Press(kPanel + "Tabs/LoadTab");
    ASSERT_TRUE(Shown(kPanel + "LoadPage"));
    EXPECT_EQ(LoadAttempt("phoneA01", "wrong999"), Reason("t101", "t105"));
    CloseResult();
    EXPECT_EQ(LoadAttempt("nobody01", "pass1234"), Reason("t101", "t105")) << "an unknown ID reads the same";
    CloseResult();

    EXPECT_EQ(LoadAttempt("phoneA01", "pass1234"), Localization::GetText("t71"));
    EXPECT_TRUE(RunUntil([] { return !Shown(kPanel); })) << "the panel closes after a load";
    Press(kResult + "/Frame/OK");
    // Right after the press the scene is still Title, so waiting for Title alone would succeed at
    // once, before the reload. Seeing Load first proves that the game went through it.
    ASSERT_TRUE(RunUntil([&] { return Scene() == "Load"; }));
    ASSERT_TRUE(RunUntil([&] { return Scene() == "Title"; }));
    EXPECT_EQ(SaveData::Diamond(), 123) << "the first device's progress is here";
    EXPECT_EQ(SaveData::GetStar(1), 3);
    EXPECT_EQ(SaveData::GetStar(2), 2);
    EXPECT_NE(Orrin::User::GenerateId().value_or(""), firstId) << "the device keeps its own key";
}

TEST_F(TakeoverScenarioTest, RepeatedWrongPasswordsLockTheAccountForAWhile) {
    RegisterOnFirstDevice("phoneA02", "pass1234");
    StartDevice("B");
    OpenPanel();
    Press(kPanel + "Tabs/LoadTab");
    // Five wrong passwords are each answered with the ordinary reason t105; the sixth attempt gets
    // the lock's reason t99, and so does the correct password after it.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        EXPECT_EQ(LoadAttempt("phoneA02", "wrong999"), Reason("t101", "t105")) << "attempt " << attempt;
        CloseResult();
    }
    EXPECT_EQ(LoadAttempt("phoneA02", "wrong999"), Reason("t101", "t99"));
    CloseResult();
    EXPECT_EQ(LoadAttempt("phoneA02", "pass1234"), Reason("t101", "t99")) << "locked even for the right one";
    EXPECT_EQ(SaveData::Diamond(), 0);
}

TEST_F(TakeoverScenarioTest, InputRulesAndChangesOfIdAndPassword) {
    RegisterOnFirstDevice("phoneA03", "pass1234");
    StartDevice("C");
    OpenPanel();
    // A second account holds an ID the first one will try to take.
    Type("RegisterPage/IdInput", "takenId1");
    Type("RegisterPage/PasswordInput", "word5678");
    ASSERT_EQ(ConfirmAndResult("RegisterPage/RegisterButton"), Localization::GetText("t57"));
    CloseResult();

    StartDevice("A");
    OpenPanel();
    ASSERT_TRUE(Shown(kPanel + "ChangePage"));
    struct Case {
        std::string id;
        std::string statusKey;
        bool asked;
    };
    // The 16 letters up to p are accepted and the 17 up to q refused, which pins the upper limit;
    // three letters are too few. Wrong lengths and the account's own ID are settled on the device,
    // so only the other two cases reach the server.
    const Case cases[] = {{"abc", "t56", false},
                          {"abcdefghijklmnop", "t54", true},
                          {"abcdefghijklmnopq", "t56", false},
                          {"phoneA03", "t97", false},
                          {"takenId1", "t55", true}};
    for (const Case& c : cases) {
        // A fresh capture per case keeps an earlier case's request out of the count.
        eng::LogCapture log;
        Type("ChangePage/Input1", c.id);
        EXPECT_EQ(Status("ChangePage/Status"), Localization::GetText(c.statusKey)) << c.id;
        EXPECT_EQ(CountLines(log, "/Takeover/CheckLinkId") > 0, c.asked) << c.id;
    }

    Type("ChangePage/Input1", "phoneB03");
    Type("ChangePage/Input2", "wrong999");
    EXPECT_EQ(ConfirmAndResult("ChangePage/ChangeButton"), Reason("t98", "t105"));
    CloseResult();
    Type("ChangePage/Input1", "phoneB03");
    Type("ChangePage/Input2", "pass1234");
    EXPECT_EQ(ConfirmAndResult("ChangePage/ChangeButton"), Localization::GetText("t69"));
    CloseResult();

    Press("Dialog Canvas/SettingWindow/Frame/TakeoverButton");
    EXPECT_EQ(Status("ChangePage/CurrentId/CurrentIdText"), "phoneB03");
    Press(kPanel + "ChangePage/ChangePasswordTab");
    // The two fields change meaning with the tab: before, they held the new ID and the password;
    // here they hold the current password and the new one. Input1 keeps its text while Input2 is
    // retyped below.
    Type("ChangePage/Input1", "pass1234");
    Type("ChangePage/Input2", "pass1234");
    EXPECT_FALSE(Interactable(kPanel + "ChangePage/ChangeButton"))
        << "the new password equals the current one";
    Type("ChangePage/Input2", "newpass9");
    ASSERT_TRUE(Interactable(kPanel + "ChangePage/ChangeButton"));
    EXPECT_EQ(ConfirmAndResult("ChangePage/ChangeButton"), Localization::GetText("t69"));
}

}  // namespace
