// The null backend keeps time for sounds nobody hears, so waits on "is it still playing" behave as
// with a sound card.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWav.h"
#include "engine/core/Clock.h"
#include "engine/platform/NullAudio.h"

namespace {

// Each test starts with a 0.5 s clip loaded and a fresh player. Time passes through clock.Advance,
// so the tests can step right up to the end of a clip without sleeping.
class NullAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        const eng::ClipLoadResult loaded = audio.LoadClip(files.Tone("SE_bt.wav", 0.5));
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // clip or player.
        ASSERT_TRUE(loaded) << loaded.error;
        clip = loaded.clip;
        player = audio.CreatePlayer();
    }

    TestWav files;
    eng::ManualClock clock;
    // The lambda reads clock through this on every call, so clock must be declared before audio:
    // it is then built first and destroyed last. The player comes last in the list and therefore
    // goes away before its backend.
    eng::NullAudio audio{[this] { return clock.Now(); }};
    std::shared_ptr<const eng::AudioClip> clip;
    std::unique_ptr<eng::AudioPlayer> player;
};

TEST_F(NullAudioTest, AOneShotPlaysForExactlyTheClipLength) {
    EXPECT_FALSE(player->IsPlaying());
    player->PlayOneShot(clip);
    // Times are absolute, while Advance takes a difference, so the loop passes time minus the
    // previous at: 0.25, then 0.24, then 0.01. The end is exclusive: at 0.5 s the clip no longer
    // counts as playing.
    const std::pair<double, bool> timeline[] = {
        {0.0, true}, {0.25, true}, {0.49, true}, {0.5, false}, {2.0, false}};
    double at = 0.0;
    for (const auto& [time, playing] : timeline) {
        clock.Advance(time - at);
        at = time;
        EXPECT_EQ(player->IsPlaying(), playing) << "at " << time << " s";
    }
}

TEST_F(NullAudioTest, OneShotsOverlapAndEachEndsOnItsOwn) {
    player->PlayOneShot(clip);
    clock.Advance(0.3);
    player->PlayOneShot(clip);
    EXPECT_EQ(player->PlayingCount(), 2);
    clock.Advance(0.3);  // the first ended at 0.5, the second runs to 0.8
    EXPECT_EQ(player->PlayingCount(), 1);
    EXPECT_TRUE(player->IsPlaying());
    // This brings the clock to 0.85 s, past the second clip's end at 0.8 s.
    clock.Advance(0.25);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(NullAudioTest, LoopingMusicPlaysUntilStoppedAndPlayRestartsIt) {
    player->SetClip(clip);
    player->SetLoop(true);
    player->Play();
    player->PlayOneShot(clip);
    // Ten seconds outlast the 0.5 s one-shot many times over, so only the loop is left to be
    // counted below.
    clock.Advance(10.0);
    EXPECT_TRUE(player->IsPlaying());
    player->Play();  // restarts the music, does not add a second copy
    EXPECT_EQ(player->PlayingCount(), 1);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->PlayingCount(), 0);
}

TEST_F(NullAudioTest, PauseHoldsTheClipWhereItWas) {
    player->PlayOneShot(clip);
    clock.Advance(0.2);
    player->Pause();
    EXPECT_FALSE(player->IsPlaying());
    clock.Advance(5.0);
    player->Resume();
    EXPECT_TRUE(player->IsPlaying());
    // 0.2 s were played before the pause, which leaves 0.3 s. The 5 s spent paused do not count,
    // so 0.29 s more is still inside the clip and a further 0.02 s is past its end.
    clock.Advance(0.29);
    EXPECT_TRUE(player->IsPlaying());
    clock.Advance(0.02);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(NullAudioTest, MuteAndVolumeDoNotStopASound) {
    player->PlayOneShot(clip);
    player->SetMute(true);
    player->SetVolume(0.0f);
    EXPECT_TRUE(player->IsPlaying());
    // Pairs of the value set and the value read back: volumes are held to 0..1, and NaN becomes 0.
    // NaN needs its own case because comparisons with it are false, so a plain clamp would let it
    // through.
    const std::pair<float, float> volumes[] = {
        {0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [set, kept] : volumes) {
        player->SetVolume(set);
        EXPECT_FLOAT_EQ(player->Volume(), kept) << set;
    }
    EXPECT_TRUE(player->Mute());
}

TEST_F(NullAudioTest, PlayWithoutAClipDoesNothing) {
    player->Play();
    player->PlayOneShot(nullptr);
    EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
