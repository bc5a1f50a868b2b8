/*
 * Checks how the server's general list is turned into settings and into the prompt for a newer
 * version. Replies are built in memory and given to GeneralController::Apply, which spreads
 * entries by id to the saved settings, the rating dialog, the login time and the update check. The
 * update dialog does not open inside Apply but on the next engine step. Static flags limit both
 * the settings and the dialog to once a run, so the tests reset them whenever they need a further
 * reply to count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Button.h"
#include "progress/LoginBonusManager.h"
#include "save/SaveData.h"
#include "screens/AppInformationCheck.h"
#include "screens/ExitButtonSettings.h"
#include "screens/GeneralController.h"
#include "screens/MarketInduction.h"
#include "screens/RateDialogSettings.h"
#include "support/TestServices.h"

namespace {

// The id decides which setting an entry feeds; the meaning of int1 and int2 depends on it.
Orrin::GeneralDto Entry(int id, int int1 = 0, int int2 = 0) {
    Orrin::GeneralDto entry;
    entry.id = id;
    entry.int1 = int1;
    entry.int2 = int2;
    return entry;
}

// An update entry has id 1. string1 is the version offered, string2 and string3 are the texts for
// two languages, int1 switches the prompt on and int4 makes it forced.
Orrin::GeneralDto UpdateEntry(const char* version, int show, int force) {
    Orrin::GeneralDto entry;
    entry.id = 1;
    entry.string1 = version;
    entry.string2 = "新しい版";
    entry.string3 = "새 버전";
    entry.int1 = show;
    entry.int3 = 0;
    entry.int4 = force;
    return entry;
}

// A scene with the check and its dialog, without the request: replies are handed in directly.
class AppInformationCheckTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        // The installed version that the offered ones are compared with.
        services.FixDevice({.appVersion = "1.2.0"});
        // These statics outlive a test, so values left by an earlier one would suppress the
        // settings or the dialog here.
        GeneralController::ShowFlg = false;
        MarketInduction::ShowFlg = false;
        MarketInduction::MarketUpdateFlg = false;
        MarketInduction::ShowStart = false;
        LoginBonusManager::LoginFlg = false;
        RateDialogSettings::generalDto().reset();
        // The scene's build function fills in the market pointer, so it is valid only after the
        // load below.
        engine.scenes().Register("Check", 40, [this] { market = MarketInduction::Build(); });
        engine.scenes().LoadSceneNow("Check");
        engine.Step(1.f / 30);
    }

    // Defaults to a readable server time, so a test names one only when the clock matters to it.
    static Orrin::GeneralJson Reply(std::vector<Orrin::GeneralDto> list,
                                    std::string serverDateTime = "2026-05-01 09:30:00") {
        Orrin::GeneralJson json;
        json.eof = true;
        json.serverDateTime = std::move(serverDateTime);
        json.generalList = std::move(list);
        return json;
    }

    // Asks about the whole parent chain, so the dialog also counts as closed when the object
    // holding it is hidden.
    bool DialogOpen() const { return market->dialogObject->object()->activeInHierarchy(); }
    // Reads only the button's own flag, so it tells whether closing is allowed even while the
    // dialog around it is hidden.
    bool CloseShown() const { return market->closeButton->activeSelf(); }

    eng::Engine engine;
    MarketInduction* market = nullptr;
};

TEST_F(AppInformationCheckTest, SettingsEntriesGoToTheirValuesOnceARun) {
    // Entries arrive out of id order and include an id with no setting here, 42, which must not
    // disturb the others. Entry 5 fills two values, 0 from int1 and 7 from int2, while the 3600 of
    // entry 6 comes from int2.
    GeneralController::Apply(Reply({Entry(4, 15), Entry(5, 0, 7), Entry(6, 99, 3600), Entry(7, 12),
                                    Entry(3, 1), Entry(2, 5), Entry(42, 1)}));
    EXPECT_EQ(SaveData::TimeOutSeconds(), 15);
    EXPECT_EQ(SaveData::StartVideoGiftUse(), 0);
    EXPECT_EQ(SaveData::StartVideoGiftCountMax(), 7);
    EXPECT_EQ(SaveData::NoticeReturnTime(), 3600);
    EXPECT_EQ(SaveData::InterstitialStageNumber(), 12);
    EXPECT_EQ(ExitButtonSettings::ServerUrlButtonUse2(), 1);
    ASSERT_TRUE(RateDialogSettings::generalDto().has_value());
    EXPECT_EQ(RateDialogSettings::generalDto()->int1, 5);
    EXPECT_TRUE(LoginBonusManager::LoginFlg);
    EXPECT_EQ(LoginBonusManager::LoginTime, eng::DateTime(2026, 5, 1, 9, 30, 0));

    // A second reply this run refreshes the server time and nothing else.
    eng::LogCapture log;
    // Uses values that differ from the first reply, 30 against 15 and 2 against 12, so a second
    // application would be visible.
    GeneralController::Apply(Reply({Entry(4, 30), Entry(7, 2)}, "2026-05-02 10:00:00"));
    EXPECT_EQ(SaveData::TimeOutSeconds(), 15);
    EXPECT_EQ(SaveData::InterstitialStageNumber(), 12);
    EXPECT_EQ(LoginBonusManager::LoginTime, eng::DateTime(2026, 5, 2, 10, 0, 0));
    EXPECT_TRUE(log.Contains("ログイン: "));
    EXPECT_FALSE(log.Contains("アプリ情報チェック"));
}

TEST_F(AppInformationCheckTest, AnEmptyListOrAnUnreadableClockChangesNoSettings) {
    GeneralController::Apply(Reply({}, "not a time"));
    EXPECT_FALSE(LoginBonusManager::LoginFlg);
    // The flag is what blocks later replies. Setting it for an empty list would make the 20 below
    // be ignored.
    EXPECT_FALSE(GeneralController::ShowFlg) << "an empty list leaves the settings for a later reply";
    GeneralController::Apply(Reply({Entry(4, 20)}));
    EXPECT_EQ(SaveData::TimeOutSeconds(), 20);
}

TEST_F(AppInformationCheckTest, UpdateDialogOpensOnlyForANewerVersion) {
    struct Case {
        const char* name;
        const char* version;
        int show;
        int force;
        bool opens;
        // The state of the close button follows the force value alone, also in the rows where the
        // dialog stays shut.
        bool closeShown;
    };
    // Versions are compared part by part with the installed 1.2.0: 1.3 wins on the second part and
    // 1.2.1 on the third, while 1.2 does not count as newer.
    const Case cases[] = {
        {"newer, forced", "1.3", 1, 1, true, false},
        {"newer, optional", "1.2.1", 1, 0, true, true},
        {"newer but switched off", "2.0", 0, 0, false, true},
        {"same version with fewer parts", "1.2", 1, 1, false, false},
        {"unreadable version", "1.x", 1, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both once-a-run flags are cleared, the first so that the reply is applied and the second
        // so that the dialog may open again.
        GeneralController::ShowFlg = false;
        MarketInduction::ShowFlg = false;
        market->object()->SetActive(true);
        // Hides the dialog left open by an earlier row, so an open one can only come from this
        // row's reply.
        market->dialogObject->object()->SetActive(false);
        GeneralController::Apply(Reply({UpdateEntry(c.version, c.show, c.force)}));
        EXPECT_FALSE(DialogOpen()) << "the check waits for the next frame";
        engine.Step(1.f / 30);
        EXPECT_EQ(DialogOpen(), c.opens);
        EXPECT_EQ(MarketInduction::MarketUpdateFlg, c.opens);
        EXPECT_EQ(CloseShown(), c.closeShown);
        if (c.opens) EXPECT_EQ(market->titleSubText->text, "新しい版");
        // Cleared at the end of each row, so that a row which must not open starts from false.
        MarketInduction::MarketUpdateFlg = false;
    }
}

TEST_F(AppInformationCheckTest, YesOpensTheStoreAndKeepsTheDialogNoHidesIt) {
    // Language 1 selects string3, the Korean text, where the table test above got string2.
    SaveData::SetLanguage(1);
    GeneralController::Apply(Reply({UpdateEntry("1.3", 1, 0)}));
    engine.Step(1.f / 30);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(market->titleSubText->text, "새 버전");
    market->dialogObject->object()->Find("Frame/Yes")->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(services.links->Last(), SaveData::MarketURL);
    // Following the store link clears the pending-update flag, yet the dialog stays on screen.
    EXPECT_FALSE(MarketInduction::MarketUpdateFlg);
    EXPECT_TRUE(DialogOpen());

    // Shown once a run: another reply does not bring it back after it was closed.
    market->closeButton->GetComponent<eng::Button>()->Press();
    // Closing deactivates the whole market object, not just the dialog inside it.
    EXPECT_FALSE(market->object()->activeSelf());
    // Brings the object back with its dialog hidden and lets the settings be applied again.
    // MarketInduction::ShowFlg is deliberately not reset, so it is what keeps the dialog shut.
    market->object()->SetActive(true);
    market->dialogObject->object()->SetActive(false);
    GeneralController::ShowFlg = false;
    GeneralController::Apply(Reply({UpdateEntry("1.3", 1, 0)}));
    engine.Step(1.f / 30);
    EXPECT_FALSE(DialogOpen());
}

}  // namespace
