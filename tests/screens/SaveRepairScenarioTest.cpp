/*
 * Damages a save file between two runs of the whole game and checks that the readable entries
 * survive and the player is told. The first run creates an account and fills the save; the app is
 * then closed, one page is overwritten, and a second run opens the same path. The app must be
 * destroyed before the file is touched, and objects found in the first run are looked up again in
 * the second.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/App.h"
#include "engine/core/Object.h"
#include "engine/data/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/User.h"
#include "save/SaveData.h"
#include "screens/SaveRepairNotice.h"
#include "support/AppFrames.h"

namespace {

namespace fs = std::filesystem;

// The game on a save file that gets damaged between two runs, as a failing flash card would do it.
class SaveRepairScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("bw-repair-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The app goes first so that the save is closed before its folder is deleted; the error
        // code keeps a failed removal from throwing.
        app_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path Save() const { return folder_ / "prefs.db"; }
    void StartToTitle() {
        LaunchOptions options;
        options.headless = true;
        options.prefsPath = Save().string();
        // The flag is static and would carry over from the first run in this process, so each
        // start clears it.
        SaveRepairNotice::Shown = false;
        app_ = std::make_unique<App>(options);
        ASSERT_TRUE(app_->Start()) << app_->error();
        ASSERT_TRUE(FramesUntil(
            *app_, [&] { return app_->engine().scenes().activeSceneName() == "Title"; }, 600));
        app_->StepFrame();
    }
    // Overwrites one page of the closed file, two thirds of the way in.
    void DamageOnePage() {
        std::ifstream in(Save(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        in.close();
        // Whole pages are counted first, so the overwrite stays on a page boundary: 30 pages give
        // page 20, bytes 81920 to 86015. The file must hold at least one full page.
        const size_t page = bytes.size() / 4096 * 2 / 3;
        for (size_t i = page * 4096; i < (page + 1) * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
        std::ofstream(Save(), std::ios::binary | std::ios::trunc) << bytes;
    }
    void Tap(eng::Object* element) {
        ASSERT_NE(element, nullptr);
        auto corners = element->GetComponent<eng::RectTransform>()->WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. The tap position
        // counts y from the other edge of the 1280 high screen, hence the flip.
        glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        app_->TapDown({centre.x, 1280.f - centre.y});
        app_->StepFrame();
        app_->TapUp();
        app_->StepFrame();
    }

    fs::path folder_;
    std::unique_ptr<App> app_;
};

TEST_F(SaveRepairScenarioTest, ADamagedSaveKeepsWhatReadsAndThePlayerIsTold) {
    StartToTitle();
    const std::optional<std::string> account = Orrin::User::GenerateId();
    ASSERT_TRUE(account.has_value());
    SaveData::SetStar(3, 2);
    // The fillers add at least 60000 bytes. One page of 4096 bytes has room for about 20 such
    // values, so losing it still leaves more than 250 entries.
    for (int i = 0; i < 300; ++i)
        eng::Prefs::Current().SetString("Filler" + std::to_string(i), std::string(200, 'f'));
    eng::Object* notice = eng::Object::FindObject("SaveRepairNotice Canvas")->Find("SaveRepairNotice/Dialog");
    EXPECT_FALSE(notice->activeSelf()) << "a sound save has nothing to tell";
    app_.reset();
    // A leftover SQLite write-ahead log could put sound pages back over the damaged one. Removing
    // a file that does not exist is no error.
    for (const char* journal : {"-wal", "-shm"}) fs::remove(Save().string() + journal);

    DamageOnePage();
    StartToTitle();
    // Both sides are optionals and the first was checked to hold a value, so a lost account fails
    // here too.
    EXPECT_EQ(Orrin::User::GenerateId(), account) << "the player keeps the account and its server backup";
    EXPECT_EQ(SaveData::GetStar(3), 2);
    notice = eng::Object::FindObject("SaveRepairNotice Canvas")->Find("SaveRepairNotice/Dialog");
    ASSERT_TRUE(FramesUntil(
        *app_, [&] { return notice->activeSelf(); }, 30));
    const std::string message = notice->Find("Frame/Message")->GetComponent<eng::Text>()->text;
    const int restored = *eng::Prefs::Current().RestoredFromBrokenFile();
    EXPECT_GT(restored, 250);
    EXPECT_NE(message.find(std::to_string(restored)), std::string::npos) << message;
    for (int i = 0; i < 20; ++i) app_->StepFrame();
    Tap(notice->Find("Frame/OK"));
    EXPECT_TRUE(FramesUntil(
        *app_, [&] { return !notice->activeSelf(); }, 60));
    bool keptAside = false;
    // rfind with position 0 matches at the start of the name only, which makes it a prefix test.
    for (const auto& entry : fs::directory_iterator(folder_))
        keptAside |= entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside) << "the damaged file stays beside the save";
}

}  // namespace
