/*
 * Checks the text form of a stage: a design number, an underscore, layers joined by '#' with their
 * rows joined by '.', then up to three times, each after an underscore. TryParse returns nothing
 * and an error text when the input is wrong, while the constructor logs an error and leaves an
 * empty stage of ten layers. Other tests write a stage back to text and turn the time left into
 * stars.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/MstStage.h"
#include "engine/core/LogCapture.h"

using boardtest::LayerText;
using SlotType = SlotData::SlotType;

namespace {

struct TimeCase {
    std::string tail;  // what follows the layers
    int maxTime;
    int star3Time;
    int star2Time;
};

class MstStageTimes : public ::testing::TestWithParam<TimeCase> {};

// Each field falls back by itself, so a bad first time does not disturb the two after it. "12a" is
// not read as 12, a number too large for an int also gives the default, and -1 is accepted as a
// value.
TEST_P(MstStageTimes, TimeFieldsTakeTheirDefaultsWhenMissingOrNotIntegers) {
    const TimeCase& c = GetParam();
    std::optional<MstStage> stage = MstStage::TryParse("7_" + LayerText() + c.tail);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->maxTime, c.maxTime);
    EXPECT_EQ(stage->star3Time, c.star3Time);
    EXPECT_EQ(stage->star2Time, c.star2Time);
}

INSTANTIATE_TEST_SUITE_P(Cases, MstStageTimes,
                         ::testing::Values(TimeCase{"", 600, 400, 200}, TimeCase{"_", 600, 400, 200},
                                           TimeCase{"_-1", -1, 400, 200}, TimeCase{"_100_40_", 100, 40, 200},
                                           TimeCase{"_56_24_16", 56, 24, 16},
                                           TimeCase{"_abc_x_y", 600, 400, 200},
                                           TimeCase{"_12a_24_16", 600, 24, 16},
                                           TimeCase{"_99999999999_1_2", 600, 1, 2}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MstStage, EmptyLayerTextGivesTenEmptyLayersAndKeepsTheText) {
    std::string text = "7_" + LayerText();
    MstStage stage(text);
    ASSERT_TRUE(stage.IsValid());
    EXPECT_EQ(stage.stageNumber, 7);
    EXPECT_EQ(stage.originalString, text);
    ASSERT_EQ(stage.slotArrayList.size(), 10u);
    EXPECT_EQ(stage.PieceCount(), 0);
    for (int dan = 0; dan < 10; ++dan) {
        // The text gave only layer 0, yet the cells of the added layers know their own place too.
        // The indices run layer, row, column.
        const SlotData& corner = stage.slotArrayList[dan][19][19];
        EXPECT_EQ(corner.dan, dan);
        EXPECT_EQ(corner.z, 19);
        EXPECT_EQ(corner.x, 19);
    }
}

TEST(MstStage, CellCharactersGiveTheirTypesAndOnlyTopLeftTypesArePieces) {
    // Unknown characters such as 'x' and 'Z' become empty cells. The row does not form proper
    // tiles, but parsing accepts it, as it looks at cells and not at tile shapes.
    std::string row = "A123BCD0xZ0000000000";
    MstStage stage("1_" + LayerText({row}) + "#" + LayerText());
    ASSERT_TRUE(stage.IsValid());
    const SlotType expected[] = {SlotType::Main, SlotType::Sub1, SlotType::Sub2, SlotType::Sub3,
                                 SlotType::Gim1, SlotType::Gim2, SlotType::Gim3, SlotType::None,
                                 SlotType::None, SlotType::None};
    for (int x = 0; x < 10; ++x) EXPECT_EQ(stage.CellType(0, 0, x), expected[x]) << "column " << x;
    EXPECT_EQ(stage.PieceCount(), 4);  // A, B, C, D
    for (SlotType t : {SlotType::Main, SlotType::Gim1, SlotType::Gim2, SlotType::Gim3})
        EXPECT_TRUE(SlotData::IsPiece(t));
    for (SlotType t : {SlotType::None, SlotType::Sub1, SlotType::Sub2, SlotType::Sub3})
        EXPECT_FALSE(SlotData::IsPiece(t));
    // The second layer was given, layers 2 to 9 are filled with empty cells.
    EXPECT_EQ(stage.slotArrayList.size(), 10u);
    EXPECT_EQ(stage.slotArrayList[9][5][5].slotType(), SlotType::None);
    EXPECT_EQ(stage.slotArrayList[9][5][5].dan, 9);
}

TEST(MstStage, LayersAfterTheTenthAreIgnored) {
    std::string text = "3_";
    std::string tile = LayerText({"A1000000000000000000", "23000000000000000000"});
    // Twelve layers with one tile each, so a piece count of 10 shows that the last two were
    // dropped.
    for (int dan = 0; dan < 12; ++dan) text += (dan ? "#" : "") + tile;
    MstStage stage(text);
    ASSERT_TRUE(stage.IsValid());
    EXPECT_EQ(stage.slotArrayList.size(), 10u);
    EXPECT_EQ(stage.PieceCount(), 10);
}

// The field mentions holds words that the error must contain, so each case has to fail for its own
// reason.
struct BadText {
    std::string name;
    std::string text;
    std::string mentions;
};

TEST(MstStage, TextsThatDoNotParseGiveAClearErrorAndAnEmptyStage) {
    std::string shortRow = LayerText();
    // Takes one cell out of row 0, leaving 19.
    shortRow.erase(5, 1);
    // Drops the first row: 20 cells and the dot after them.
    std::string nineteenRows = LayerText().substr(21);
    const BadText cases[] = {
        {"design number not an integer", "x7_" + LayerText(), "design number"},
        {"empty text", "", "design number"},
        {"no layers", "12", "no layers"},
        {"row too short", "5_" + shortRow, "row 0"},
        {"row too long", "5_" + LayerText({std::string(21, '0')}), "row 0"},
        {"19 rows", "5_" + nineteenRows, "19 rows"},
        {"second layer wrong", "5_" + LayerText() + "#" + nineteenRows, "layer 1"},
    };
    for (const BadText& c : cases) {
        std::string error;
        EXPECT_FALSE(MstStage::TryParse(c.text, &error)) << c.name;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
        eng::LogCapture log;
        MstStage stage(c.text);
        EXPECT_FALSE(stage.IsValid()) << c.name;
        // Even a failed stage has all its layers, so its cells can still be read.
        EXPECT_EQ(stage.slotArrayList.size(), 10u) << c.name;
        EXPECT_EQ(stage.PieceCount(), 0) << c.name;
        EXPECT_TRUE(log.Contains("Error")) << c.name;
    }
}

TEST(MstStage, StageTextRoundTrips) {
    MstStage stage =
        boardtest::StageWith({{0, 4, 7}, {0, 4, 11}, {1, 5, 8, SlotType::Gim3}, {2, 5, 8, SlotType::Gim1}});
    stage.stageNumber = 42;
    stage.maxTime = 60;
    stage.star3Time = 26;
    stage.star2Time = 16;
    std::optional<MstStage> back = MstStage::TryParse(stage.ToStageText());
    ASSERT_TRUE(back);
    // Comparing the texts covers the cells, the number and the times at once.
    EXPECT_EQ(back->ToStageText(), stage.ToStageText());
    EXPECT_EQ(back->PieceCount(), 4);
    // The tiles lie on layers 0, 1 and 2.
    EXPECT_EQ(back->UsedLayerCount(), 3);
    EXPECT_EQ(back->maxTime, 60);
    stage.maxTime = -1;
    // With a maximum time of -1 the text ends right there, and the star times are not written.
    EXPECT_EQ(stage.ToStageText().substr(stage.ToStageText().size() - 3), "_-1");
}

TEST(MstStage, StarsFollowTheWholeSecondsLeft) {
    MstStage stage;
    stage.maxTime = 600;
    stage.star3Time = 400;
    stage.star2Time = 200;
    // The fraction is cut off, not rounded: 399.9 counts as 399 and misses the 400 needed for
    // three stars, and 199.99 counts as 199 and gives one.
    const std::pair<float, int> cases[] = {{400.9f, 3}, {399.9f, 2}, {200.0f, 2}, {199.99f, 1}, {0.0f, 1}};
    for (auto [left, stars] : cases) EXPECT_EQ(stage.StarsFor(left), stars) << left;
    stage.maxTime = -1;
    // With -1 as the maximum time the thresholds do not apply, and even a time left of -1 earns
    // three stars.
    EXPECT_EQ(stage.StarsFor(-1.0f), 3);
}

}  // namespace
