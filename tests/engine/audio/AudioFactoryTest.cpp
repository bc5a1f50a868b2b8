// Choosing the backend: headless runs and machines without a working device fall back to the null one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestWav.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/AudioFactory.h"

namespace {

TEST(AudioFactoryTest, HeadlessRunsUseTheNullBackendQuietly) {
    UseDummyAudioDriver();
    eng::LogCapture log;
    const auto audio = eng::AudioFactory::Create(eng::AudioOptions{.headless = true, .now = {}});
    EXPECT_EQ(audio->Name(), "null");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST(AudioFactoryTest, AWorkingDeviceGivesSdlMixer) {
    UseDummyAudioDriver();
    eng::LogCapture log;
    const auto audio = eng::AudioFactory::Create();
    EXPECT_EQ(audio->Name(), "SDL_mixer");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST(AudioFactoryTest, NoDeviceFallsBackToNullWithOneWarning) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    eng::LogCapture log;
    const auto audio = eng::AudioFactory::Create();
    UseDummyAudioDriver();
    EXPECT_EQ(audio->Name(), "null");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no audio device"));
    // The fallback still keeps time for sounds.
    TestWav files;
    ASSERT_TRUE(audio->LoadClip(files.Tone("SE_bt.wav", 0.1)));
}

}  // namespace
