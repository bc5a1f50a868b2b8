/*
 * Checks how the stage list text is split and joined, and how the stage and template tables load,
 * find and replace entries. The table tests swap the loader for one that reads from a map, so a
 * test fills the map before its first call to a table. That call loads the text, and the entries
 * then stand until they are replaced or unloaded.
 */
#include <gtest/gtest.h>

#include <map>

#include "BoardFixture.h"
#include "board/PresetData.h"
#include "board/StageData.h"
#include "board/StageListText.h"
#include "engine/core/LogCapture.h"

using boardtest::LayerText;

namespace {

TEST(StageListText, QuotesPlusesAndLineBreaksVanishAndCommasSplit) {
    std::string text = "\"303_\"+\r\n\"0000\"+\n\"_-1\",\n\n\"5_ab\",,\"7_x\"\n";
    // Three commas give four entries: the two side by side leave an empty one between them. In the
    // same way a comma at the very end leaves an empty last entry.
    EXPECT_EQ(StageListText::Split(text), (std::vector<std::string>{"303_0000_-1", "5_ab", "", "7_x"}));
    EXPECT_EQ(StageListText::Split("a,"), (std::vector<std::string>{"a", ""}));
}

TEST(StageListText, JoinedEntriesReadBackUnchanged) {
    std::string stage =
        "12_" + LayerText({"0A100000000000000000", "02300000000000000000"}) + "#" + LayerText() + "_60_26_16";
    std::string preset = "3_" + LayerText() + "_";
    std::vector<std::string> entries = {stage, preset, "9_" + LayerText() + "_-1"};
    std::string text = StageListText::Join(entries);
    EXPECT_EQ(StageListText::Split(text), entries);
    // One quoted piece per row, so the file reads like the board.
    EXPECT_NE(text.find("\"0A100000000000000000.\"+\n\"02300000000000000000.\"+\n"), std::string::npos);
    EXPECT_NE(text.find("0_\"+\n\"60_26_16\","), std::string::npos);
}

// Swaps the stage tables' loader for the test's lifetime and reloads the tables afterwards.
class StageTables : public ::testing::Test {
  protected:
    std::map<std::string, std::string> resources;

    void SetUp() override {
        // The lambda looks into the map when a table loads, not now, so a test can fill
        // `resources` after SetUp. It holds `this`, so TearDown must remove it before the fixture
        // is gone.
        StageTable::SetLoader([this](const std::string& name) {
            auto it = resources.find(name);
            return it == resources.end() ? std::string() : it->second;
        });
        StageData::Table().Unload();
        PresetData::Table().Unload();
    }
    void TearDown() override {
        StageTable::SetLoader(nullptr);
        StageData::Table().Unload();
        PresetData::Table().Unload();
    }
};

TEST_F(StageTables, ReadsTheResourceOnFirstUseAndFindsStagesByPositionNotDesignNumber) {
    resources["Stage/StageData"] =
        StageListText::Join({"303_" + LayerText() + "_-1", "1_" + LayerText() + "_56_24_16"});
    // Position 2 holds design number 1, so a lookup by design number would return the wrong stage
    // for Read(1).
    EXPECT_EQ(StageData::STAGE_MAX(), 2);
    std::optional<MstStage> first = StageData::Read(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->stageNumber, 303);
    EXPECT_EQ(first->maxTime, -1);
    EXPECT_EQ(StageData::Read(2)->stageNumber, 1);
}

TEST_F(StageTables, StageNumbersOutsideTheTableAndBrokenEntriesAreClearErrors) {
    resources["Stage/StageData"] =
        StageListText::Join({"303_" + LayerText(), "x_broken", "", "4_" + LayerText()});
    // The table has four positions, as broken and empty entries keep theirs, so 5 is the first
    // number past the end.
    for (int outside : {0, -3, 5, 1000}) {
        eng::LogCapture log;
        EXPECT_FALSE(StageData::Read(outside)) << outside;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "範囲外")) << outside;
    }
    eng::LogCapture log;
    EXPECT_FALSE(StageData::Read(2));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "design number"));
    // The list skips the empty entry and leaves out the broken one.
    std::vector<MstStage> all = StageData::ReadAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].stageNumber, 4);
}

TEST_F(StageTables, AMissingResourceGivesAnEmptyTableAndAnError) {
    eng::LogCapture log;
    EXPECT_EQ(StageData::STAGE_MAX(), 0);
    EXPECT_TRUE(PresetData::SmallPreset().empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Stage/StageData"));
    EXPECT_FALSE(StageData::Read(1));
}

TEST_F(StageTables, ReplacedEntriesStandUntilUnloaded) {
    resources["Stage/PresetData"] = StageListText::Join({"1_" + LayerText() + "_"});
    // This call loads the table, so Replace below has to displace entries that are already there.
    ASSERT_EQ(PresetData::SmallPreset().size(), 1u);
    PresetData::Replace({"8_" + LayerText() + "_", "9_" + LayerText() + "_"});
    std::vector<MstStage> presets = PresetData::ReadAll();
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].stageNumber, 8);
    // The entry ends in an underscore with no time after it, and maxTime then reads as 600.
    EXPECT_EQ(presets[0].maxTime, 600);
}

}  // namespace
