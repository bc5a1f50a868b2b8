// SDL_mixer on the silent dummy driver: sounds really run through the mixer, in real time.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "TestWav.h"
#include "engine/platform/DesktopAudio.h"

namespace {

// Plays a short generated tone through a real mixer and checks what the player reports against
// what SDL_mixer's own channels show. SetUp picks the dummy driver before opening the device, then
// loads the clip and creates the player that the tests drive. When the device does not open, the
// test is skipped rather than failed. Playback takes real time, so tests wait by polling or by a
// fixed delay.
class SdlMixerAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        UseDummyAudioDriver();
        std::string error;
        audio = eng::DesktopAudio::Open(error);
        if (!audio) GTEST_SKIP() << "the dummy audio driver did not open: " << error;
        const eng::ClipLoadResult loaded = audio->LoadClip(files.Tone("SE_bt.wav", 0.1));
        ASSERT_TRUE(loaded) << loaded.error;
        clip = loaded.clip;
        player = audio->CreatePlayer();
    }
    // Also runs after a skipped SetUp, when all three pointers are still null and reset does
    // nothing. The device goes last, after the player and clip that came from it.
    void TearDown() override {
        player.reset();
        clip.reset();
        audio.reset();
    }

    // Waits (at most a few seconds) until the player falls silent; false if it never does.
    bool WaitUntilQuiet() {
        // 500 polls of 10 ms cap the wait at about 5 seconds, against a 0.1 second clip.
        for (int i = 0; i < 500 && player->IsPlaying(); ++i) SDL_Delay(10);
        return !player->IsPlaying();
    }

    // The mixer volumes of the channels that are playing right now.
    static std::vector<int> PlayingChannelVolumes() {
        std::vector<int> volumes;
        // Passing -1 only queries: neither the channel count nor a volume is changed. Results come
        // in channel order.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
        return volumes;
    }

    TestWav files;
    std::unique_ptr<eng::DesktopAudio> audio;
    std::shared_ptr<const eng::AudioClip> clip;
    std::unique_ptr<eng::AudioPlayer> player;
};

TEST_F(SdlMixerAudioTest, AOneShotPlaysAndThenEndsByItself) {
    player->PlayOneShot(clip);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(WaitUntilQuiet());
}

TEST_F(SdlMixerAudioTest, OneShotsOverlapOnSeparateChannels) {
    player->PlayOneShot(clip);
    player->PlayOneShot(clip);
    EXPECT_EQ(player->PlayingCount(), 2);
    EXPECT_EQ(PlayingChannelVolumes().size(), 2u);
    EXPECT_TRUE(WaitUntilQuiet());
}

TEST_F(SdlMixerAudioTest, ManyOneShotsAtOnceGetMoreChannels) {
    // 40 is well above the 8 channels SDL_mixer starts with by default.
    for (int i = 0; i < 40; ++i) player->PlayOneShot(clip);
    EXPECT_EQ(player->PlayingCount(), 40);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SdlMixerAudioTest, VolumeAndMuteReachWhatIsPlayingWithoutStoppingIt) {
    player->SetClip(clip);
    player->SetLoop(true);
    player->Play();
    player->SetVolume(0.5f);
    // SDL_mixer's full volume is 128, so 0.5 gives 64.
    EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{64});
    player->SetMute(true);
    EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{0});
    EXPECT_TRUE(player->IsPlaying());
    player->SetMute(false);
    player->PlayOneShot(clip, 0.5f);  // a one-shot at half the player's volume
    // The loop is back at 64 after unmuting, and the one-shot gets 128 * 0.5 * 0.5 = 32.
    EXPECT_EQ(PlayingChannelVolumes(), (std::vector<int>{64, 32}));
}

TEST_F(SdlMixerAudioTest, LoopingMusicOutlastsItsClipUntilStopped) {
    player->SetClip(clip);
    player->SetLoop(true);
    player->Play();
    SDL_Delay(300);  // three times the clip
    EXPECT_TRUE(player->IsPlaying());
    player->Pause();
    EXPECT_FALSE(player->IsPlaying());
    player->Resume();
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(PlayingChannelVolumes().empty());
}

TEST_F(SdlMixerAudioTest, OnlyOneDeviceOpensAtATime) {
    std::string error;
    // The fixture already holds the open device, so this second call must return null and fill in
    // the error.
    EXPECT_EQ(eng::DesktopAudio::Open(error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
