// The committed stage table and templates, as the game reads them from its resources.
#include <gtest/gtest.h>

#include "DealOdds.h"
#include "StageFigures.h"
#include "board/PresetData.h"
#include "board/StageData.h"

namespace {

// Puts each problem on its own line, so that a failed check prints them all at once.
std::string Lines(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += p + "\n";
    return text;
}

TEST(StageContent, StageTableMeetsEveryFigure) {
    const std::vector<std::string>& stages = StageData::Stage();
    ASSERT_EQ(StageData::STAGE_MAX(), 200);
    std::vector<std::string> problems = StageFigures::CheckStages(stages);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(StageContent, TemplatesMeetEveryFigure) {
    std::vector<std::string> problems = StageFigures::CheckPresets(PresetData::SmallPreset());
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    std::vector<MstStage> presets = PresetData::ReadAll();
    // This has to be an ASSERT: the lines below index into the list, which must not be shorter
    // than expected.
    ASSERT_EQ(presets.size(), 40u);
    EXPECT_EQ(presets.front().PieceCount(), 14);
    EXPECT_EQ(presets[1].PieceCount(), 17);
    EXPECT_EQ(presets[2].PieceCount(), 13);
    EXPECT_EQ(presets.back().PieceCount(), 84);
}

TEST(StageContent, FirstStageIsTheOneThePlayerMeetsFirst) {
    std::optional<MstStage> first = StageData::Read(1);
    ASSERT_TRUE(first);
    // Stage 1 is a position in the table; the entry there carries the design number 303. Its
    // maxTime of -1 goes with having no time limit.
    EXPECT_EQ(first->stageNumber, 303);
    EXPECT_EQ(first->PieceCount(), 8);
    EXPECT_EQ(first->maxTime, -1);
    EXPECT_EQ(first->star3Time, 400);
    EXPECT_EQ(first->star2Time, 200);
    EXPECT_FALSE(first->HasTimeLimit());
}

// The face search must find a clearable deal within a handful of frames on every stage.
TEST(StageContent, EveryStageClearsAtLeastOneDealInTwenty) {
    std::vector<MstStage> stages = StageData::ReadAll();
    // Entries that cannot be read are left out of the list, so a full 200 also shows that index i
    // still belongs to stage i + 1.
    ASSERT_EQ(stages.size(), 200u);
    for (size_t i = 0; i < stages.size(); ++i) {
        // At a share of 0.05 a search needs about 20 attempts on average.
        double share = DealOdds::ClearShare(stages[i], 1000, 11);
        EXPECT_GE(share, 0.05) << "stage " << i + 1;
    }
}

}  // namespace
