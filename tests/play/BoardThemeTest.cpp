#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "play/BoardTheme.h"
#include "save/SaveData.h"
#include "support/TestServices.h"

namespace {

class BoardThemeTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override { eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>()); }
    void TearDown() override { eng::Prefs::SetCurrent(nullptr); }
};

// What is stored, as the board reads it: a save without the keys (from before the choices existed) and
// values a later version may write read as the classic set on the green table at the normal size.
TEST_F(BoardThemeTest, StoredChoicesPickTheAtlasAndTableAndUnknownValuesReadAsTheDefaults) {
    EXPECT_EQ(BoardTheme::AtlasName(), "Art/Tiles");
    EXPECT_STREQ(BoardTheme::TableName(BoardTheme::TableColor()), "green");
    struct Case {
        int faceSet, table, large;
        const char* atlas;
        const char* tableName;
        const char* picture;
    };
    const Case cases[] = {
        {0, 0, 0, "Art/Tiles", "green", "BackgroundGame"},
        {1, 0, 0, "Art/TilesContrast", "green", "BackgroundGame"},
        {0, 1, 1, "Art/TilesLarge", "navy", "BackgroundGameNavy"},
        {1, 1, 1, "Art/TilesContrastLarge", "navy", "BackgroundGameNavy"},
        {7, -1, 2, "Art/Tiles", "green", "BackgroundGame"},
    };
    for (const Case& c : cases) {
        SaveData::SetFaceSet(c.faceSet);
        SaveData::SetTableColor(c.table);
        SaveData::SetLargeFaces(c.large);
        EXPECT_EQ(BoardTheme::AtlasName(), c.atlas) << c.faceSet << " " << c.large;
        EXPECT_STREQ(BoardTheme::TableName(BoardTheme::TableColor()), c.tableName) << c.table;
        EXPECT_EQ(BoardTheme::TablePicture(BoardTheme::TableColor()), c.picture) << c.table;
    }
}

// The look belongs to the device, like the sound switches: the backup sent to the backend is the same
// whatever look is chosen, so older clients restoring it see nothing new.
TEST_F(BoardThemeTest, TheBackupDoesNotCarryTheLook) {
    SaveData::SetDiamond(12);
    const std::string before = SaveData::ToServerData();
    SaveData::SetFaceSet(1);
    SaveData::SetTableColor(1);
    SaveData::SetLargeFaces(1);
    EXPECT_EQ(SaveData::ToServerData(), before);
}

}  // namespace
