/*
 * Follows presents from the operator's grant through the present window into SaveData and the
 * history, with the real game talking to its built-in backend. Each test has a folder of its own
 * holding the save and the server database, so Launch can restart the game on the same data.
 * Replies take real time, so the tests step frames in RunUntil until something has happened or a
 * time limit is reached. For the lost-reply cases DroppingProxy stands between game and backend,
 * and the claim journal in the save must then lead to one grant, across restarts and repeated
 * sends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "DroppingProxy.h"
#include "app/App.h"
#include "app/EmbeddedBackend.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/Present.h"
#include "online/Url.h"
#include "online/User.h"
#include "progress/GiftIndex.h"
#include "progress/GiftWinodw.h"
#include "progress/PresentClaims.h"
#include "save/PresentClaimJournal.h"
#include "save/SaveData.h"
#include "server/AdminCommand.h"

namespace {

using namespace std::chrono_literals;

// The whole game headless on its built-in backend, with presents granted by the operator's command
// against the same database while the server runs.
class PresentScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep runs side by side out of each other's databases. What an
        // earlier run may have left under the same name is removed first.
        folder_ = std::filesystem::temp_directory_path() /
                  ("bw-present-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Launch();
    }
    // Starts the game (again) on the same save and backend database, up to the open present window.
    void Launch() {
        // The old game has to be gone before the new one opens the same files. Assigning the new
        // one directly would create it while the old one still ran.
        app.reset();
        LaunchOptions options;
        options.headless = true;
        options.prefsPath = (folder_ / "prefs.db").string();
        // Takes back the address that Proxy() may have set, so that a relaunched game talks to its
        // own backend again.
        Orrin::Url::SetFallbackBase("");
        app = std::make_unique<App>(options);
        ASSERT_TRUE(app->Start()) << app->error();
        ASSERT_TRUE(RunUntil([&] { return app->engine().scenes().activeSceneName() == "Title"; }));
        ASSERT_TRUE(RunUntil([] { return GiftWinodw::Instance() != nullptr; }));
        // Requests for presents are made in the name of this user, and a later test reads the id
        // without checking it.
        ASSERT_TRUE(Orrin::User::GenerateId().has_value());
        Window().Open();
        ASSERT_TRUE(RunUntil([] { return !Window().historyFlag; }))
            << "the window fetches its list at the start";
    }
    void TearDown() override {
        // The game goes first because it may still be sending through the proxy, and the files go
        // last when nobody has them open. Taking an error code keeps a failed removal from
        // throwing.
        app.reset();
        proxy_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds bound = 15s) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            app->StepFrame();
            // The short pause gives the server's side time to answer between frames. The limit is
            // in seconds and not frames, since a reply does not depend on the frame count.
            std::this_thread::sleep_for(1ms);
        }
        // The condition is asked once more after the loop, so it must be cheap and free of side
        // effects.
        return condition();
    }
    void Grant(int item, int count, const std::string& description) {
        std::ostringstream out, err;
        const std::vector<std::string> args{"--db",          (folder_ / "server.db").string(),
                                            "present",       "grant",
                                            "--to",          "all",
                                            "--item",        std::to_string(item),
                                            "--count",       std::to_string(count),
                                            "--description", description};
        // Runs the command inside the test process against the database that the live server is
        // using.
        ASSERT_EQ(bwserver::AdminCommand::Run(args, out, err), 0) << err.str();
    }
    static GiftWinodw& Window() { return *GiftWinodw::Instance(); }
    static int LiveRows(const std::vector<eng::Ref<GiftIndex>>& rows) {
        int count = 0;
        // A destroyed row leaves an empty reference in the list, so the list's size would count
        // rows that are gone.
        for (const auto& row : rows) count += row ? 1 : 0;
        return count;
    }
    // Shows the present tab with a fresh list (a tab switch always fetches again).
    void FetchPresents(int expectedRows) {
        // Going to the history first makes the next call a real change of tab. Choosing the tab
        // already shown does not fetch again.
        Window().GetHistory();
        Window().ClickOpenButton();
        ASSERT_TRUE(RunUntil([&] { return LiveRows(Window().indexList) == expectedRows; }))
            << LiveRows(Window().indexList) << " rows";
    }
    // Gives the first live row with this text, or null. Descriptions therefore have to differ
    // within a test.
    GiftIndex* Row(const std::string& description) {
        for (const auto& row : Window().indexList)
            if (row && row->textLabel->text == description) return row.Get();
        return nullptr;
    }
    void Receive(const std::string& description) {
        GiftIndex* row = Row(description);
        ASSERT_NE(row, nullptr) << description;
        ASSERT_TRUE(row->getButton);
        // The row is destroyed once it has been taken, so the wait needs a reference that turns
        // empty. The plain pointer would be left dangling.
        eng::Ref<GiftIndex> alive(row);
        row->getButton->Press();
        ASSERT_TRUE(RunUntil([&] { return !alive; })) << "the row goes once the server took it";
    }

    // Puts a proxy that can lose replies between the game and its backend.
    DroppingProxy& Proxy() {
        // The port is whatever follows the last colon of the backend's address.
        const std::string& base = app->backend().baseUrl();
        proxy_ = std::make_unique<DroppingProxy>(std::stoi(base.substr(base.rfind(':') + 1)));
        Orrin::Url::SetFallbackBase(proxy_->BaseUrl());
        return *proxy_;
    }
    void ExecuteOnServer(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder_ / "server.db").string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    std::filesystem::path folder_;
    std::unique_ptr<DroppingProxy> proxy_;
    // Members are destroyed in reverse order, so the game, declared last, goes before the proxy it
    // may be using.
    std::unique_ptr<App> app;
};

TEST_F(PresentScenarioTest, GrantedPresentsAreListedReceivedOnceAndMovedToTheHistory) {
    Grant(1, 50, "Fifty diamonds");
    Grant(2, 3, "Three shuffles");
    Grant(4, 2, "Two stops");
    // A count of zero and an unknown kind are not turned away: both are listed, received and moved
    // to the history, but change no holding.
    Grant(1, 0, "Nothing at all");
    Grant(5, 7, "Unknown kind");
    FetchPresents(5);
    GiftIndex* diamonds = Row("Fifty diamonds");
    EXPECT_EQ(diamonds->getCountLabel->text, "50");
    EXPECT_EQ(diamonds->icon->sprite, "Art/UI/Diamond");
    EXPECT_EQ(Row("Unknown kind")->icon->sprite, "Art/UI/PresentBox") << "the box stays for an unknown kind";
    // 19 characters is the length of a date and time down to the second. The value depends on the
    // server's clock, so only the length is checked.
    EXPECT_EQ(diamonds->insertTimeLabel->text.size(), 19u) << diamonds->insertTimeLabel->text;
    EXPECT_TRUE(diamonds->getTimeLabel->text.empty());
    app->StepFrame();
    for (eng::Object* badge : {Window().newLabel.Get(), Window().newLabel2.Get(), Window().newLabel3.Get()}) {
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->activeSelf()) << "unreceived presents raise the badges";
    }

    const int startDiamonds = SaveData::Diamond();
    const int startShuffle = SaveData::ItemShuffle();
    const int startStop = SaveData::ItemStop();
    const int startHint = SaveData::ItemHint();
    // Has to exist before the first present is taken, or the report of the diamond change could be
    // missed.
    eng::LogCapture log;
    Receive("Fifty diamonds");
    EXPECT_EQ(SaveData::Diamond(), startDiamonds + 50);
    // The report is waited for because it may be sent after the holding has already changed.
    EXPECT_TRUE(RunUntil([&] {
        return log.Contains("Post type_name : プレゼント\nPost type_id : 4\nPost add_num : 50");
    })) << "reported as a diamond change";
    Receive("Three shuffles");
    Receive("Two stops");
    Receive("Nothing at all");
    Receive("Unknown kind");
    EXPECT_EQ(SaveData::Diamond(), startDiamonds + 50) << "a present of nothing grants nothing";
    EXPECT_EQ(SaveData::ItemShuffle(), startShuffle + 3);
    EXPECT_EQ(SaveData::ItemStop(), startStop + 2);
    EXPECT_EQ(SaveData::ItemHint(), startHint);
    app->StepFrame();
    EXPECT_FALSE(Window().newLabel->activeSelf());
    EXPECT_FALSE(Window().newLabel2->activeSelf());
    EXPECT_TRUE(Window().emptyLabel->activeSelf());

    // Everything taken, also the empty and unknown ones, sits in the history, greyed and without a button.
    Window().GetHistory();
    ASSERT_TRUE(RunUntil([&] { return LiveRows(Window().indexHistoryList) == 5; }));
    for (const auto& row : Window().indexHistoryList) {
        // A history row shows when the present was taken and no longer when it was given.
        EXPECT_TRUE(row->getFlag);
        EXPECT_FALSE(row->getButton);
        EXPECT_TRUE(row->insertTimeLabel->text.empty());
        EXPECT_EQ(row->getTimeLabel->text.size(), 19u);
    }
    Window().ClickOpenButton();
    app->StepFrame();
    ASSERT_TRUE(RunUntil([&] { return Window().emptyLabel->activeSelf(); }));
    // Further frames give a late reply the chance to fill the list again.
    for (int i = 0; i < 20; ++i) app->StepFrame();
    EXPECT_EQ(LiveRows(Window().indexList), 0) << "nothing is listed again";
}

TEST_F(PresentScenarioTest, APresentAlreadyTakenElsewhereGrantsNothingHere) {
    Grant(1, 30, "Thirty diamonds");
    FetchPresents(1);
    // Taken meanwhile (another tap in flight, another device of the account): the server no longer has it.
    const int presentId = Row("Thirty diamonds")->id;
    bool taken = false;
    // Claims the present past the window, so the window keeps offering a row that the server has
    // already given away.
    Orrin::Present::GetPresent(
        *Orrin::User::GenerateId(), presentId,
        [&](const Orrin::PresentReceiveJson& json) { taken = json.Took(presentId); }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return taken; }));
    const int diamonds = SaveData::Diamond();
    // The row goes here as well, since the server did answer. The answer does not name the present
    // as taken by this claim, so the balance stays.
    Receive("Thirty diamonds");
    EXPECT_EQ(SaveData::Diamond(), diamonds);
}

TEST_F(PresentScenarioTest, AFailedReceiveGrantsNothingAndKeepsTheRowToTryAgain) {
    Grant(1, 20, "Twenty diamonds");
    FetchPresents(1);
    GiftIndex* row = Row("Twenty diamonds");
    const int diamonds = SaveData::Diamond();
    // With the backend stopped the claim gets no answer, which must leave row, button and balance
    // as they were.
    app->backend().Stop();
    eng::LogCapture log;
    row->getButton->Press();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("失敗"); }));
    EXPECT_EQ(SaveData::Diamond(), diamonds);
    EXPECT_TRUE(row->object()->activeSelf());
    EXPECT_FALSE(row->getFlag);
    EXPECT_TRUE(row->getButton);
}

TEST_F(PresentScenarioTest, QuickTabSwitchesKeepOnlyTheLastFetchsRows) {
    Grant(2, 1, "One shuffle");
    // Six fetches start without waiting for a reply. Only the last may fill a list, whatever order
    // the answers come in.
    for (int i = 0; i < 3; ++i) {
        Window().GetHistory();
        Window().ClickOpenButton();
    }
    ASSERT_TRUE(RunUntil([&] { return LiveRows(Window().indexList) > 0; }));
    // Time for the older replies to arrive. One present was granted, so a second row could only
    // come from one of them.
    for (int i = 0; i < 30; ++i) {
        app->StepFrame();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(LiveRows(Window().indexList), 1);
    EXPECT_EQ(LiveRows(Window().indexHistoryList), 0);
}

TEST_F(PresentScenarioTest, TheHistoryTabFetchesOnceWhenChosenTwice) {
    eng::LogCapture log;
    Window().GetHistory();
    Window().GetHistory();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("/Present/LoadPresentHistoryList"); }));
    // The loop above ends at the first request, so these frames are needed for a second one to
    // show itself.
    for (int i = 0; i < 20; ++i) {
        app->StepFrame();
        std::this_thread::sleep_for(2ms);
    }
    int requests = 0;
    for (const eng::LogEntry& entry : log.Entries())
        if (entry.message.find("/Present/LoadPresentHistoryList") != std::string::npos) ++requests;
    EXPECT_EQ(requests, 1);
}

// The reply to the claim is lost after the server took the present: the game keeps the claim and
// finishes it on its next start, granting the present exactly once.
TEST_F(PresentScenarioTest, AClaimWhoseReplyIsLostIsGrantedOnceOnTheNextStart) {
    Grant(1, 50, "Fifty diamonds");
    FetchPresents(1);
    const int diamonds = SaveData::Diamond();
    // Has to be set up before the button is pressed. The request still reaches the server and only
    // its answer is lost.
    Proxy().Drop("/Present/GetPresent", 1);
    eng::LogCapture log;
    Row("Fifty diamonds")->getButton->Press();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("失敗"); }));
    EXPECT_EQ(proxy_->Dropped(), 1);
    EXPECT_EQ(SaveData::Diamond(), diamonds) << "nothing granted without the answer";

    Launch();
    ASSERT_TRUE(RunUntil([&] { return SaveData::Diamond() == diamonds + 50; })) << SaveData::Diamond();
    // Leaves room for a second grant to happen, since the wait above ends as soon as the first has
    // arrived.
    for (int i = 0; i < 30; ++i) app->StepFrame();
    EXPECT_EQ(SaveData::Diamond(), diamonds + 50);
    EXPECT_EQ(LiveRows(Window().indexList), 0) << "the present is not offered again";
    // One more start on the same save shows that the claim was removed from the journal after it
    // was granted.
    Launch();
    for (int i = 0; i < 30; ++i) app->StepFrame();
    EXPECT_EQ(SaveData::Diamond(), diamonds + 50) << "a finished claim is not granted again";
}

// After a lost reply the player taps again while the leftover claim is also being finished: both send
// the same claim, and the present is granted once.
TEST_F(PresentScenarioTest, TwoRacingSendsOfALostClaimGrantOnce) {
    Grant(2, 3, "Three shuffles");
    FetchPresents(1);
    const int shuffles = SaveData::ItemShuffle();
    Proxy().Drop("/Present/GetPresent", 1);
    GiftIndex* row = Row("Three shuffles");
    eng::LogCapture log;
    row->getButton->Press();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("失敗"); }));
    ASSERT_TRUE(row->getButton);
    eng::Ref<GiftIndex> alive(row);
    bool resumed = false;
    // Sends the stored claim again, and the button is pressed before any frame has run, so neither
    // send has been answered when the other begins.
    PresentClaims::Resume([&] { resumed = true; });
    row->getButton->Press();
    // Both ways have to finish before the count is read, or a second grant could still be on its
    // way.
    ASSERT_TRUE(RunUntil([&] { return resumed && !alive; }));
    for (int i = 0; i < 30; ++i) app->StepFrame();
    EXPECT_EQ(SaveData::ItemShuffle(), shuffles + 3);
}

// Amounts never wrap: a present near the integer limit on top of what is held stops at the cap.
TEST_F(PresentScenarioTest, HugePresentsStopAtTheCapInsteadOfWrapping) {
    Grant(1, 5, "Diamonds");
    Grant(2, 5, "Shuffles");
    // Raises both counts to the largest signed 32-bit integer, so adding anything already held
    // would overflow.
    ExecuteOnServer("UPDATE presents SET count = 2147483647");
    SaveData::SetDiamond(100);
    SaveData::SetItemShuffle(5);
    FetchPresents(2);
    Receive("Diamonds");
    Receive("Shuffles");
    EXPECT_EQ(SaveData::Diamond(), SaveData::AmountCap);
    EXPECT_EQ(SaveData::ItemShuffle(), SaveData::AmountCap);
}

// Killed between writing the grant and setting the holdings: the next start sets what was not set yet,
// and leaves alone what was.
TEST_F(PresentScenarioTest, AGrantCutShortIsFinishedOnTheNextStart) {
    const int diamonds = SaveData::Diamond();
    const int hints = SaveData::ItemHint();
    // Builds the journal entry that a kill in the middle of granting leaves behind. Each holding
    // is a pair of the amount before and the amount after.
    PresentClaimJournal::Claim claim;
    claim.claimId = PresentClaimJournal::NewClaimId();
    claim.stage = PresentClaimJournal::Stage::Granting;
    claim.received = {7, 8};
    // Diamonds still stand at the amount before and must be raised by 7. Hints already stand at
    // the amount after, so adding the difference again would give two too many. The other two
    // pairs change nothing.
    claim.holdings = {{diamonds, diamonds + 7},
                      {SaveData::ItemShuffle(), SaveData::ItemShuffle()},
                      {hints - 2, hints},
                      {SaveData::ItemStop(), SaveData::ItemStop()}};
    PresentClaimJournal::Store(claim);
    // Checked before the launch, which uses the entry up: all four pairs must survive being
    // written and read.
    ASSERT_EQ(PresentClaimJournal::Decode(PresentClaimJournal::Encode(claim))->holdings.size(), 4u);
    Launch();
    EXPECT_EQ(SaveData::Diamond(), diamonds + 7);
    EXPECT_EQ(SaveData::ItemHint(), hints) << "already set before the kill";
    // A finished grant leaves no entry, so a further start has nothing to repeat.
    EXPECT_FALSE(PresentClaimJournal::Load().has_value());
    // Damaged texts of different kinds. Decode must answer with no claim at all and not with a
    // half-read one that could be granted.
    for (const char* broken : {"", "1|S||1:1:1", "1|X|c|", "2|S|c|1:1:1", "1|S|c|1:1", "1|G|c|1|5"}) {
        EXPECT_FALSE(PresentClaimJournal::Decode(broken).has_value()) << broken;
    }
}

}  // namespace
