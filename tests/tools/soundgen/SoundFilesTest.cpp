// Checks every sound the build wrote, the way a sound designer would with a meter instead of ears:
// format, length, clipping, DC, loudness per kind, quiet ends, and a seamless loop for the music.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Mastering.h"
#include "SoundCatalog.h"
#include "SoundMeter.h"
#include "WavFile.h"

using namespace soundgen;

namespace soundgen {
// Names the sound in failure messages.
void PrintTo(const SoundEntry& entry, std::ostream* out) {
    *out << entry.name;
}
}  // namespace soundgen

namespace {

// A non-empty BW_RESOURCES wins over the folder compiled in, so the same test binary can check
// another set of files. An empty variable counts as unset.
std::filesystem::path Resources() {
    const char* folder = std::getenv("BW_RESOURCES");
    return folder && *folder ? folder : BW_BUILD_RESOURCES;
}

// Seconds, with both ends allowed.
struct LengthWindow {
    double min;
    double max;
};

LengthWindow LengthFor(SoundKind kind) {
    switch (kind) {
        case SoundKind::Tap:
            return {0.03, 0.25};
        case SoundKind::Effect:
            return {0.2, 1.6};
        case SoundKind::Jingle:
            return {1.0, 3.0};
        case SoundKind::Music:
            return {30.0, 60.0};
    }
    // A kind without a case gets a zero window, so any sound of that kind with a length above zero
    // fails the length check instead of slipping through.
    return {0, 0};
}

// Runs once per catalogue entry, so one bad sound doesn't hide the results of the others.
class SoundFileTest : public testing::TestWithParam<SoundEntry> {};

TEST_P(SoundFileTest, MeetsTheLevelAndLengthRulesOfItsKind) {
    const SoundEntry entry = GetParam();
    const WavContents wav = WavFile::Read((Resources() / SoundCatalog::FileOf(entry.name)).string());
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.bitsPerSample, 16);
    // Stops the test on a wrong channel count, because the checks below index channel 0. The
    // format checks above only record a failure and carry on.
    ASSERT_EQ(wav.channels.size(), entry.kind == SoundKind::Music ? 2u : 1u);

    const double seconds = SecondsOf(wav.channels[0]);
    EXPECT_GE(seconds, LengthFor(entry.kind).min);
    EXPECT_LE(seconds, LengthFor(entry.kind).max);

    for (const Signal& channel : wav.channels) {
        // Quantization may add half a step to the ceiling.
        EXPECT_LE(SoundMeter::PeakDb(channel), Mastering::CeilingDb() + 0.01) << "clipping";
        // The offset can lie on either side of zero, hence the absolute value.
        EXPECT_LT(std::fabs(SoundMeter::DcOffset(channel)), 1e-3) << "DC offset";
    }

    const double target = Mastering::TargetLoudnessDb(entry.kind);
    // Music is measured by its RMS level and the shorter kinds by short-term loudness, both on the
    // first channel. Music also gets the wider tolerance: with a target of -20 dB it may land
    // between -21.5 and -18.5, other kinds between -21 and -19.
    const double level = entry.kind == SoundKind::Music ? SoundMeter::RmsDb(wav.channels[0])
                                                        : SoundMeter::ShortTermLoudnessDb(wav.channels[0]);
    EXPECT_NEAR(level, target, entry.kind == SoundKind::Music ? 1.5 : 1.0);

    // A loop needn't begin or end in silence; what matters is the jump across the seam. It is
    // compared with the 99.9th percentile of the steps, not the largest, so one rare sharp step
    // can't excuse a click.
    if (entry.kind == SoundKind::Music) {
        // The step from the end back to the start is no bigger than the ordinary steps inside the loop.
        for (const Signal& channel : wav.channels)
            EXPECT_LE(SoundMeter::SeamStep(channel), SoundMeter::StepPercentile(channel, 0.999))
                << "click at loop";
    } else {
        // One-shot sounds start from and return to silence, so a first or last sample far from
        // zero would be heard as a click. The end is held to a limit ten times tighter than the
        // start.
        EXPECT_LT(std::fabs(wav.channels[0].front()), 0.01) << "click at the start";
        EXPECT_LT(std::fabs(wav.channels[0].back()), 0.001) << "click at the end";
    }
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundFileTest, testing::ValuesIn(SoundCatalog::All()),
                         [](const testing::TestParamInfo<SoundEntry>& info) {
                             // The name becomes part of the test name, so it must be unique and
                             // use only letters, digits and underscores, as GoogleTest requires.
                             return std::string(info.param.name);
                         });

TEST(SoundPoolFile, ListsMusicAndEffectsInSoundNameOrderWithTheirFiles) {
    std::ifstream file(Resources() / "SoundPool.json");
    // Stops here if the file can't be opened, since parsing an empty stream would throw.
    ASSERT_TRUE(file) << "SoundPool.json missing";
    const nlohmann::json pool = nlohmann::json::parse(file);
    const std::vector<std::string> bgm = pool.at("bgm");
    const std::vector<std::string> se = pool.at("se");
    EXPECT_EQ(bgm, (std::vector<std::string>{"BGM_title", "BGM_game"}));
    // Vectors compare element by element, so order counts as well as content. The list isn't
    // alphabetical: SE_continue comes after SE_start.
    const std::vector<std::string> expected = {"ME_failed",        "ME_keyrock",       "ME_success",
                                               "SE_blockerase",    "SE_blockselect",   "SE_bt",
                                               "SE_btcancel",      "SE_gimmickbucket", "SE_gimmickcurtain",
                                               "SE_gimmickdust",   "SE_gimmickdust_2", "SE_haiset1",
                                               "SE_haiset2",       "SE_itemhint1",     "SE_itemhint2",
                                               "SE_itempause",     "SE_itemshuffle",   "SE_resultstar",
                                               "SE_start",         "SE_continue",      "SE_timecountdown1",
                                               "SE_timecountdown2"};
    EXPECT_EQ(se, expected);
    // Paths in the pool are relative to the resources folder.
    for (const auto& [name, path] : pool.at("files").items())
        EXPECT_TRUE(std::filesystem::exists(Resources() / path.get<std::string>())) << name;
    // With 2 music and 22 effect names the map must hold 24 entries, so a listed sound without a
    // file, or a leftover file entry, changes the count.
    EXPECT_EQ(pool.at("files").size(), bgm.size() + se.size());
}

}  // namespace
