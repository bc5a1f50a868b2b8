/*
 * Checks the sound manager: its pool of clips, its players, stored volumes and mutes, and the
 * lowering of music under certain effects. Each test gets an empty store and a silent audio
 * backend that reads its time from the fixture, so clips end without real waiting. The manager
 * comes into being on first use and reads its settings then, so stored values have to be written
 * before a test touches it. After that the tests call static functions and look at the players.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/platform/NullAudio.h"
#include "support/TestServices.h"
#include "uikit/SoundManager.h"
#include "uikit/SoundName.h"
#include "uikit/SoundPool.h"

namespace {

// A fresh world, store and silent backend on a clock the test moves.
class SoundManagerTest : public ::testing::Test {
  protected:
    // Declared before the engine, so the services are destroyed after it.
    TestServices services;

    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        // The backend reads the member through the captured fixture, so playback advances exactly
        // as far as Frames moves it.
        services.set.audio = std::make_shared<eng::NullAudio>([this] { return now; });
        services.Install();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The audio clock moves before the step, so the engine's update already sees which
            // clips have ended. Both advance by the same thirtieth of a second.
            now += 1.0 / 30;
            engine.Step(1.f / 30);
        }
    }
    // The frame count is cut to a whole number and one is added, so the run goes slightly past the
    // time asked: 0.5 s gives 15 + 1 = 16 frames.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds * 30) + 1); }
    // Finds the effect's player by the name of its clip, or gives null when there is none.
    static eng::AudioPlayer* Se(const char* name) {
        for (eng::AudioPlayer* player : SoundManager::SeSources()) {
            if (player->Clip()->Name() == name) return player;
        }
        return nullptr;
    }
    // The name must belong to an existing player, since the result of Se is used unchecked.
    static double Length(const char* name) { return Se(name)->Clip()->Length(); }

    double now = 0;
    eng::Engine engine;
};

TEST_F(SoundManagerTest, PoolHoldsEveryNamedSound) {
    // Walks the enum by number, so it relies on values without gaps from 0 up to this last name. A
    // sound added behind it needs a new bound here.
    for (int value = 0; value <= static_cast<int>(SoundName::SE_timecountdown2); ++value) {
        std::string name = ToString(static_cast<SoundName>(value));
        // A name may be music or an effect; effects are looked up through their players, which
        // also proves that a player was made.
        bool found = SoundManager::Pool().FindBgm(name) != nullptr || Se(name.c_str()) != nullptr;
        EXPECT_TRUE(found) << name;
    }
    EXPECT_EQ(SoundManager::Pool().Bgm().size(), 2u);
}

TEST_F(SoundManagerTest, ManagerIsOnePersistentObjectWithItsPlayers) {
    SoundManager& manager = SoundManager::Instance();
    EXPECT_EQ(&SoundManager::Instance(), &manager);
    EXPECT_TRUE(manager.object()->persistent());
    EXPECT_EQ(manager.object()->name(), "SoundManager");
    EXPECT_NE(manager.object()->Find("Bgm"), nullptr);
    // Each effect sits under the Se child by its own name, while music has a single player.
    EXPECT_NE(manager.object()->Find("Se/SE_bt"), nullptr);
    EXPECT_TRUE(SoundManager::BgmSource().Loop());
}

// The boot scene asks for the manager while it is being built, when Awake has not run yet.
TEST_F(SoundManagerTest, ManagerAskedForDuringASceneBuildIsTheOneReturnedAfterwards) {
    engine.BeginBuild();
    SoundManager& manager = SoundManager::Instance();
    EXPECT_EQ(manager.object()->name(), "SoundManager");
    // The first call may not rely on Awake to register the manager, or this one would create a
    // second.
    EXPECT_EQ(&SoundManager::Instance(), &manager);
    engine.EndBuild();
    EXPECT_EQ(&SoundManager::Instance(), &manager);
    EXPECT_NE(manager.object()->Find("Bgm"), nullptr);
}

TEST_F(SoundManagerTest, StoredVolumesAndMutesApplyWhenTheManagerIsMade) {
    eng::Prefs::Current().SetFloat("SoundManager.Volume.BgmKey", 0.25f);
    eng::Prefs::Current().SetFloat("SoundManager.Volume.SeKey", 0.5f);
    eng::Prefs::Current().SetInt("SoundManager.Mute.SeKey", 1);
    // The first touch of the manager in this test, so the values stored above are read here.
    EXPECT_FLOAT_EQ(SoundManager::BgmSource().Volume(), 0.25f);
    // Only the effects' mute was stored, so the music has to stay audible.
    EXPECT_FALSE(SoundManager::BgmSource().Mute());
    for (eng::AudioPlayer* player : SoundManager::SeSources()) {
        EXPECT_FLOAT_EQ(player->Volume(), 0.5f);
        EXPECT_TRUE(player->Mute());
    }
}

TEST_F(SoundManagerTest, MusicOffStoresZeroAndSilencesOnlyTheMusic) {
    SoundManager::PlayBgm("BGM_title");
    SoundManager::Volume::SetBgm(0.f);
    // The fallback of 1 tells a stored zero from a key that was never written.
    EXPECT_FLOAT_EQ(eng::Prefs::Current().GetFloat("SoundManager.Volume.BgmKey", 1.f), 0.f);
    EXPECT_FLOAT_EQ(SoundManager::BgmSource().Volume(), 0.f);
    EXPECT_FLOAT_EQ(Se("SE_bt")->Volume(), 1.f);
    SoundManager::Mute::SetBgm(true);
    EXPECT_EQ(eng::Prefs::Current().GetInt("SoundManager.Mute.BgmKey"), 1);
    EXPECT_TRUE(SoundManager::Mute::Bgm());
}

TEST_F(SoundManagerTest, MusicLoopsAndUnknownNamesAreIgnored) {
    SoundManager::PlayBgm("BGM_title");
    EXPECT_EQ(SoundManager::BgmSource().Clip()->Name(), "BGM_title");
    // An unknown name must neither stop the music nor replace its clip.
    SoundManager::PlayBgm("BGM_nothing");
    SoundManager::PlaySe("SE_nothing");
    EXPECT_EQ(SoundManager::BgmSource().Clip()->Name(), "BGM_title");
    // Half a second beyond the clip's end, where a clip played once would have stopped.
    RunFor(SoundManager::BgmSource().Clip()->Length() + 0.5);
    EXPECT_TRUE(SoundManager::BgmSource().IsPlaying()) << "music loops";
    SoundManager::PauseBgm();
    EXPECT_FALSE(SoundManager::BgmSource().IsPlaying());
    SoundManager::ResumeBgm();
    EXPECT_TRUE(SoundManager::BgmSource().IsPlaying());
    SoundManager::StopBgm();
    EXPECT_FALSE(SoundManager::BgmSource().IsPlaying());
}

TEST_F(SoundManagerTest, EffectsOverlapAndStopByName) {
    SoundManager::PlaySe("SE_bt");
    Frames(1);
    SoundManager::PlaySe("SE_bt");
    // Both sounds run on the same player, so starting again does not cut off the first.
    EXPECT_EQ(Se("SE_bt")->PlayingCount(), 2);
    SoundManager::PlaySe("SE_start");
    SoundManager::StopSe("SE_bt");
    EXPECT_FALSE(Se("SE_bt")->IsPlaying());
    EXPECT_TRUE(Se("SE_start")->IsPlaying());
    // Without a name the call stops the effects still playing.
    SoundManager::StopSe();
    EXPECT_FALSE(Se("SE_start")->IsPlaying());
}

TEST_F(SoundManagerTest, OverlappingDuckingKeepsTheMusicLowUntilTheLastEnds) {
    SoundManager::Volume::SetBgm(0.8f);
    SoundManager::PlayBgm("BGM_game");
    // Lengths are read from the clips, so the timing below adapts if a sound is replaced.
    const double first = Length("ME_success");
    const double second = Length("ME_keyrock");
    SoundManager::PlaySe("ME_success", true, 0.1f);
    // 0.8 x 0.1 = 0.08.
    EXPECT_FLOAT_EQ(SoundManager::BgmSource().Volume(), 0.08f);
    // The second starts shortly before the first ends and so ends after it.
    RunFor(first - 0.2);
    SoundManager::PlaySe("ME_keyrock", true, 0.5f);
    EXPECT_EQ(SoundManager::DuckingCount(), 2);
    // The factor applies to the set volume: 0.8 x 0.5 = 0.4. Applied to the already lowered 0.08
    // it would give 0.04.
    EXPECT_FLOAT_EQ(SoundManager::BgmSource().Volume(), 0.4f) << "each sets its own factor when it starts";
    // At most 0.2 s of the first sound was left, so it ends in this stretch.
    RunFor(0.4);
    // The next checks need the second sound to outlast this wait.
    ASSERT_LT(0.4, second);
    EXPECT_EQ(SoundManager::DuckingCount(), 1);
    EXPECT_FLOAT_EQ(SoundManager::BgmSource().Volume(), 0.4f) << "still lowered for the second";
    RunFor(second);
    EXPECT_EQ(SoundManager::DuckingCount(), 0);
    // The set volume returns when the count of lowering sounds reaches zero, not when the first
    // one ends.
    EXPECT_FLOAT_EQ(SoundManager::BgmSource().Volume(), 0.8f);
}

TEST_F(SoundManagerTest, MissingPoolLeavesNoPlayersAndNothingSounds) {
    eng::LogCapture log;
    // Unreadable data gives an empty pool and a log entry instead of a failure.
    SoundPool pool = SoundPool::Parse("not json", SoundManager::Backend());
    EXPECT_TRUE(pool.Se().empty());
    EXPECT_TRUE(log.Contains("SoundPool"));
    // Two kinds of gap: BGM_x has no entry under files, and SE_x names a file that does not exist.
    // Both are left out and logged by name.
    SoundPool partial =
        SoundPool::Parse(R"({"bgm": ["BGM_x"], "se": ["SE_x"], "files": {"SE_x": "Sound/none.wav"}})",
                         SoundManager::Backend());
    EXPECT_TRUE(partial.Bgm().empty());
    EXPECT_TRUE(partial.Se().empty());
    EXPECT_TRUE(log.Contains("BGM_x"));
    EXPECT_TRUE(log.Contains("SE_x"));
}

}  // namespace
