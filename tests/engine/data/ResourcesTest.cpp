/*
 * Checks how resource names are turned into files below a root folder and read as text or bytes.
 * The fixture points the process-wide root at a temporary folder and fills it through Put, so
 * lookups see only what a test has written. Names that are missing or lead outside the root give
 * an empty optional and an error in the log. The last test follows the choice of the root itself:
 * an explicit setting, then the environment, then a folder beside the program.
 */
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ScopedEnv.h"
#include "engine/core/LogCapture.h"
#include "support/TempFolder.h"

using eng::Resources;

namespace {

class ResourcesTest : public testing::Test {
  protected:
    void SetUp() override { Resources::SetRoot(root_.Path()); }
    // The root outlives the fixture, so an empty path puts back the default lookup. Otherwise
    // later tests would search this test's folder.
    void TearDown() override { Resources::SetRoot({}); }
    void Put(const std::string& relativePath, const std::string& contents) {
        TempFolder::Write(root_ / relativePath, contents);
    }

    TempFolder root_;
};

}  // namespace

TEST_F(ResourcesTest, LoadsTextByNameTryingTheExtensionsInOrder) {
    Put("Url.json", "{\"url\":1}");
    Put("Localization.tsv", "key\tJapanese\tKorean\n");
    Put("Stage/StageData.txt", "stage text");
    // The same name exists with two extensions, and the .txt file has to win over the .json one.
    Put("Stage/StageData.json", "not this one");
    Put("Table.csv", "a,b");
    EXPECT_EQ(Resources::LoadText("Url"), "{\"url\":1}");
    EXPECT_EQ(Resources::LoadText("Localization"), "key\tJapanese\tKorean\n");
    EXPECT_EQ(Resources::LoadText("Stage/StageData"), "stage text");
    EXPECT_EQ(Resources::Load("Table"), "a,b");
    Put("Empty.txt", "");
    // An empty file is a resource with empty contents, not a missing one, so the optional must
    // hold a value.
    EXPECT_EQ(Resources::LoadText("Empty"), "");
}

TEST_F(ResourcesTest, AMissingResourceIsAnErrorNamingItAndTheRoot) {
    Put("Ad/Other.json", "{}");
    // The file exists, but .bin is not among the extensions that LoadText tries, so the name still
    // counts as missing.
    Put("Ad/AdManager.bin", "wrong extension");
    eng::LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Ad/AdManager").has_value());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Resource not found: Ad/AdManager"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, root_.Path().string()));
    // LoadBytes is given its one extension, so the message can name the full file.
    EXPECT_FALSE(Resources::LoadBytes("Sound/Missing", "ogg").has_value());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Resource not found: Sound/Missing.ogg"));
    // A folder of that name is not a resource.
    Put("Folder/inside.txt", "x");
    EXPECT_FALSE(Resources::LoadText("Folder").has_value());
}

TEST_F(ResourcesTest, LoadsBytesAndFindsPaths) {
    // The explicit length of 11 keeps the two nuls and the byte after them, which a plain C string
    // would drop. Reading as text or up to a nul would change these bytes.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    Put("Texture/Tile.png", bytes);
    const auto loaded = Resources::LoadBytes("Texture/Tile", "png");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(std::string(loaded->begin(), loaded->end()), bytes);
    EXPECT_EQ(Resources::LoadBytes("Texture/Tile", ".png"), loaded);
    EXPECT_EQ(Resources::FindPath("Texture/Tile", "png"), root_ / "Texture/Tile.png");
    EXPECT_EQ(Resources::FindPath("Texture/Tile", ".png"), root_ / "Texture/Tile.png");
}

TEST_F(ResourcesTest, RejectsNamesThatLeaveTheRoot) {
    Put("inside.txt", "fine");
    // This file really exists beside the root, so the name leading to it is refused for where it
    // points and not because nothing is there.
    TempFolder::Write(root_.Path().parent_path() / (root_.Path().filename().string() + "-secret.txt"),
                      "secret");
    const std::string outsideName = "../" + root_.Path().filename().string() + "-secret";
    // Even a/../b is refused, though it would stay inside the root: a .. part is enough, wherever
    // it leads.
    const std::string names[] = {
        "",  "/etc/passwd", "../inside", "Stage/../../x", outsideName, "a/../b", std::string("inside\0x", 8),
        ".."};
    for (const std::string& name : names) {
        // A fresh capture for each name keeps the message about an earlier one from satisfying
        // this check.
        eng::LogCapture log;
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
        EXPECT_FALSE(Resources::FindPath(name, "txt").has_value()) << name;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "rejected")) << name;
    }
    eng::LogCapture log;
    // The extension is joined to the path as well, so it needs the same check as the name.
    EXPECT_FALSE(Resources::FindPath("inside", "/../../etc/passwd").has_value());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "rejected"));
    // The file lies outside the temporary folder, so it has to be removed by hand.
    std::filesystem::remove(root_.Path().parent_path() / (root_.Path().filename().string() + "-secret.txt"));
}

TEST(ResourcesRoot, ComesFromTheEnvironmentThenBesideTheExecutable) {
    Resources::SetRoot({});
    {
        ScopedEnv env("BW_RESOURCES", "/from/the/environment");
        EXPECT_EQ(Resources::Root(), std::filesystem::path("/from/the/environment"));
        // An explicit root wins over the environment, and clearing it brings the environment's
        // value back.
        Resources::SetRoot("/somewhere/else");
        EXPECT_EQ(Resources::Root(), std::filesystem::path("/somewhere/else"));
        Resources::SetRoot({});
        EXPECT_EQ(Resources::Root(), std::filesystem::path("/from/the/environment"));
    }
    // Test programs are built into the same folder as the game, with the copied resources beside them.
    ScopedEnv env("BW_RESOURCES", nullptr);
    const auto besideExecutable = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Resources";
    if (std::filesystem::is_directory(besideExecutable)) {
        EXPECT_EQ(Resources::Root(), besideExecutable);
    } else {
        // With no folder beside the program, the root is a relative path and so depends on the
        // working directory.
        EXPECT_EQ(Resources::Root(), std::filesystem::path("assets/Resources"));
    }
}
