// Loading clips: good files give their length, bad ones a clear error naming the file, on both backends.
#include <gtest/gtest.h>

#include <functional>

#include "TestWav.h"
#include "engine/platform/DesktopAudio.h"
#include "engine/platform/NullAudio.h"

namespace {

using BackendMaker = std::function<std::unique_ptr<eng::AudioBackend>()>;

// Runs every test once per backend. The parameter pairs a label, used in the test name, with a
// function that makes the backend, so nothing is opened until SetUp.
class ClipLoadTest : public testing::TestWithParam<std::pair<const char*, BackendMaker>> {
  protected:
    // The dummy driver has to be chosen before the backend is made, because SDL reads the setting
    // when it opens audio.
    void SetUp() override {
        UseDummyAudioDriver();
        audio = GetParam().second();
        // Skipping here also keeps the test body from running, so the tests can use audio without
        // checking it for null.
        if (!audio) GTEST_SKIP() << "the dummy audio driver did not open";
    }

    TestWav files;
    // Declared after files and therefore destroyed first, so the backend is gone before the test
    // files' owner is.
    std::unique_ptr<eng::AudioBackend> audio;
};

TEST_P(ClipLoadTest, AGoodFileKnowsItsNameAndLength) {
    const eng::ClipLoadResult loaded = audio->LoadClip(files.Tone("SE_blockerase.wav", 0.75));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.clip->Name(), "SE_blockerase");
    EXPECT_NEAR(loaded.clip->Length(), 0.75, 0.001);
}

TEST_P(ClipLoadTest, MissingOrCorruptFilesGiveAnErrorNamingTheFile) {
    // Starts with the RIFF and WAVE tags but stops right after "fmt ", so it looks like a WAV file
    // and yet holds no format data.
    const std::vector<unsigned char> header = {'R', 'I', 'F', 'F', 36,  0,   0,   0,
                                               'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    const std::pair<std::string, std::string> cases[] = {
        {(files.Folder() / "missing.wav").string(), "not found"},
        {files.Raw("garbage.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}), "not a WAV file"},
        {files.Raw("empty.wav", {}), "not a WAV file"},
        {files.Raw("cut.wav", header), ""},
        {files.Folder().string(), "not found"},  // a folder, not a file
    };
    for (const auto& [path, reason] : cases) {
        const eng::ClipLoadResult loaded = audio->LoadClip(path);
        EXPECT_FALSE(loaded) << path;
        // The full path must appear in the message, so a failed load can be traced from the error
        // text alone.
        EXPECT_NE(loaded.error.find(path), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(reason), std::string::npos) << loaded.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Backends, ClipLoadTest,
    testing::Values(std::pair<const char*, BackendMaker>{"Null",
                                                         [] { return std::make_unique<eng::NullAudio>(); }},
                    std::pair<const char*, BackendMaker>{"SdlMixer",
                                                         []() -> std::unique_ptr<eng::AudioBackend> {
                                                             // The message is dropped; a failed open shows up as
                                                             // a null pointer, which SetUp turns into a skip.
                                                             std::string error;
                                                             return eng::DesktopAudio::Open(error);
                                                         }}),
    [](const auto& info) { return std::string(info.param.first); });

}  // namespace
