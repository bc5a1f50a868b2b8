/*
 * Plays journeys in which something outside the player's own game changes the outcome: an
 * operator's command on the server's database, or a second save on the same server. Both tests run
 * the game, act from the other side, run it again and compare the printed values, the save and the
 * server's tables. The order matters, since the later run depends on what the earlier one left on
 * the server.
 */
#include <gtest/gtest.h>

#include "journeys/Journey.h"
#include "journeys/Steps.h"

// Journeys that need the operator's hand or a second device, against a separate boardwright-server.
namespace {

using namespace std::chrono_literals;
using steps::kFirstStartOfTheDay;
using steps::kToStageSelect;
using steps::Press;

// Three steps on one save: a first run that gives the player an id, a grant made from the command
// line, and a run that takes the present. A last run checks that it cannot be taken twice.
TEST(PresentJourneyTest, APresentTheOperatorGrantsIsTakenOnceFromTheSettings) {
    Journey journey("present", Backend::Separate);
    journey.Play(kFirstStartOfTheDay + "quit\n");
    // The grant is addressed to this id, which the first run left in the save. `SavedString` gives
    // "" for a missing key, so the check stops the test before a grant to nobody.
    const std::string player = journey.SavedString("SaveData.PublicIdKey");
    ASSERT_FALSE(player.empty());
    {
        // The server binary doubles as the operator's tool and works on the database file of the
        // server already running. The test waits for it to finish, so the present is there before
        // the game asks.
        ChildProcess admin(BW_SERVER_BINARY,
                           {"admin", "--db", journey.server->db, "present", "grant", "--to", player, "--item",
                            "1", "--count", "50", "--description", "Thanks for playing"});
        ASSERT_EQ(admin.Wait(30s), 0) << admin.err;
    }
    const std::string row = "Dialog Canvas/GiftWindow/Frame/ScrollView/Content/GiftIndex/";
    const std::string opening = kToStageSelect + Press("Canvas/SettingButton", 10) +
                                Press("Dialog Canvas/SettingWindow/Frame/PresentButton");
    shipped::RunResult run = journey.Play(
        "wait-scene Title 30\n" + opening + "wait " + row + "GetButton 5\nread-text " + row +
        "Text\nread-text " + row + "Count\nread save.diamonds\npress " + row +
        "GetButton\nframes 30\nread-text Dialog Canvas/GiftWindow/Frame/EmptyText\nread save.diamonds\n"
        "read-text Canvas/Header/DiamondPill/DiamondNum\nquit\n");
    EXPECT_EQ(Printed(run, row + "Text"), "Thanks for playing");
    EXPECT_EQ(Printed(run, row + "Count"), "50");
    // Read before and after the button is pressed: the present counts only once it is taken, not
    // when it is listed.
    EXPECT_EQ(PrintedAll(run, "save.diamonds"), (std::vector<std::string>{"0", "50"}));
    EXPECT_EQ(Printed(run, "Canvas/Header/DiamondPill/DiamondNum"), "50");
    EXPECT_EQ(journey.SavedInt("DiamondSave"), 50);
    EXPECT_EQ(journey.ServerValue("SELECT count(*) FROM present_receipts"), "1");
    EXPECT_EQ(journey.ServerValue("SELECT diamond FROM backups"), "50") << "the backup holds the present";

    // Opened again on the next start, the list is empty and the diamonds stay.
    shipped::RunResult again = journey.Play(
        "wait-scene Title 30\n" + opening +
        "frames 30\nread-text Dialog Canvas/GiftWindow/Frame/EmptyText\nread save.diamonds\nquit\n");
    EXPECT_EQ(Printed(again, "save.diamonds"), "50");
    // Still one receipt after the second visit, the same count as after the first.
    EXPECT_EQ(journey.ServerValue("SELECT count(*) FROM present_receipts"), "1");
}

// Registers an id and password on the first save, then loads them into an empty second one. The
// seeded 30 diamonds and the stars "323" are what has to arrive.
TEST(TakeoverJourneyTest, ProgressMovesToASecondDeviceWithTheTakeoverIdAndPassword) {
    Journey journey("takeover", Backend::Separate);
    journey.Seed({{"DiamondSave", 30}}, {{"SaveData.StarDataKey", "323"}});
    const std::string panel = "Dialog Canvas/TakeoverWindow/Frame/";
    const std::string toTakeover =
        Press("Canvas/SettingButton", 10) + Press("Dialog Canvas/SettingWindow/Frame/TakeoverButton");
    // Both pages name their fields alike, so the page name is enough to fill in either. Enter
    // closes each entry before the next field is pressed.
    auto enter = [&panel](const std::string& page, const std::string& id, const std::string& password) {
        return Press(panel + page + "/IdInput") + "type " + id + "\nkey enter\n" +
               Press(panel + page + "/PasswordInput") + "type " + password + "\nkey enter\n";
    };
    shipped::RunResult first = journey.Play(
        kFirstStartOfTheDay + toTakeover + enter("RegisterPage", "player42", "secret99") +
        "frames 10\nread-text " + panel + "RegisterPage/IdStatus\n" +
        Press(panel + "RegisterPage/RegisterButton") + Press("Dialog Canvas/TakeoverConfirm/Frame/OK") +
        "wait Dialog Canvas/TakeoverResult/Frame/OK 10\n"
        "read-text Dialog Canvas/TakeoverResult/Frame/Message\npress Dialog Canvas/TakeoverResult/Frame/OK\n"
        "quit\n");
    EXPECT_EQ(Printed(first, panel + "RegisterPage/IdStatus"), "このIDは使えます");
    // `rfind` with position 0 gives 0 only when the message begins with this text; whatever
    // follows it is left unchecked.
    EXPECT_EQ(
        Printed(first, "Dialog Canvas/TakeoverResult/Frame/Message").rfind("引き継ぎ情報を登録しました。", 0),
        0u);
    EXPECT_EQ(journey.ServerValue("SELECT link_id FROM takeovers"), "player42");
    // SQLite gives 1 for a true comparison, so "1" means the stored value differs from the
    // password typed in.
    EXPECT_EQ(journey.ServerValue("SELECT password_hash <> 'secret99' FROM takeovers"), "1")
        << "the password is not kept in clear";

    // A second device: a save of its own, the same server.
    const std::string second = (journey.dir / "second.db").string();
    // `PlayWith` swaps the save but passes the same server address, which is what makes this a
    // second device. Its file lies in the journey's folder and is removed with it.
    shipped::RunResult moved = journey.PlayWith(
        second,
        kFirstStartOfTheDay + "read save.stars\nread save.diamonds\n" + toTakeover +
            Press(panel + "Tabs/LoadTab") + enter("LoadPage", "player42", "secret99") +
            Press(panel + "LoadPage/LoadButton") + Press("Dialog Canvas/TakeoverConfirm/Frame/OK") +
            "wait Dialog Canvas/TakeoverResult/Frame/OK 10\n"
            "read-text Dialog Canvas/TakeoverResult/Frame/Message\n"
            "press Dialog Canvas/TakeoverResult/Frame/OK\nwait-scene Title 10\n" +
            kToStageSelect +
            "frames 5\nread-text Canvas/Header/StarPill/StarNum\n"
            "read-text Canvas/Header/DiamondPill/DiamondNum\nread save.stars\nread save.diamonds\nquit\n");
    // The new save starts at 0. Afterwards the total is the sum of the digits in "323": 3 + 2 + 3
    // = 8.
    EXPECT_EQ(PrintedAll(moved, "save.stars"), (std::vector<std::string>{"0", "8"}));
    EXPECT_EQ(PrintedAll(moved, "save.diamonds"), (std::vector<std::string>{"0", "30"}));
    EXPECT_EQ(Printed(moved, "Canvas/Header/StarPill/StarNum"), "8");
    EXPECT_EQ(Printed(moved, "Canvas/Header/DiamondPill/DiamondNum"), "30");
    EXPECT_EQ(
        Printed(moved, "Dialog Canvas/TakeoverResult/Frame/Message").rfind("データを引き継ぎました。", 0),
        0u);
    // Compares the whole string in the second save, since a total of 8 alone would not show that
    // the stars landed on the right stages.
    EXPECT_EQ(journey.SavedString("SaveData.StarDataKey", second), "323");
    EXPECT_EQ(journey.SavedInt("DiamondSave", second), 30);
}

}  // namespace
