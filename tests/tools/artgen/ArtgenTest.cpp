#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string artDir = BW_ART_DIR;

std::vector<std::string> ExpectedFaces() {
    std::vector<std::string> names;
    for (const char* suit : {"M", "P", "S"})
        for (int n = 1; n <= 9; ++n) names.push_back(suit + std::to_string(n));
    for (const char* honor : {"Ton", "Nan", "Sha", "Pei", "Haku", "Hatsu", "Chun"}) names.push_back(honor);
    for (int n = 1; n <= 16; ++n) names.push_back("E" + std::to_string(n));
    for (const char* extra : {"G1", "G1_penalty", "G2", "Hidden", "Side"}) names.push_back(extra);
    return names;
}

// Sprites the scenes load by name; every one must exist.
const char* const expectedSprites[] = {"ButtonGreen",
                                       "ButtonOrange",
                                       "ButtonBlue",
                                       "ButtonPink",
                                       "ButtonGrey",
                                       "ButtonClose",
                                       "ButtonArrowLeft",
                                       "ButtonArrowRight",
                                       "ButtonPause",
                                       "ButtonSettings",
                                       "ButtonBack",
                                       "ButtonVideo",
                                       "ButtonPlus",
                                       "ButtonHome",
                                       "ButtonRetry",
                                       "ToggleOn",
                                       "ToggleOff",
                                       "DialogFrame",
                                       "BackFilter",
                                       "ResultFrameClear",
                                       "ResultFrameFailed",
                                       "HeaderBar",
                                       "CounterPill",
                                       "StageNodeFrame",
                                       "StageNodeCover",
                                       "PanelInset",
                                       "StarHeld",
                                       "StarLost",
                                       "StarSmallHeld",
                                       "StarSmallLost",
                                       "LifeHeart",
                                       "Diamond",
                                       "Lock",
                                       "Key",
                                       "ItemShuffle",
                                       "ItemHint",
                                       "ItemStop",
                                       "ItemButtonShuffle",
                                       "ItemButtonHint",
                                       "ItemButtonStop",
                                       "TimeGaugeFrame",
                                       "TimeGaugeNormal",
                                       "TimeGaugeLastSeconds",
                                       "ItemTimerFrameNormal",
                                       "ItemTimerFrameLow",
                                       "ItemTimerGaugeNormal",
                                       "ItemTimerGaugeLow",
                                       "EggOpened",
                                       "EggHatched",
                                       "LoginBonusDay",
                                       "GiftDiamond",
                                       "GiftLife",
                                       "PresentBox",
                                       "TimeIcon",
                                       "Bucket",
                                       "DustRunner",
                                       "DustPatch",
                                       "RabbitMascot",
                                       "RabbitRun1",
                                       "RabbitRun2",
                                       "BackgroundTitle",
                                       "BackgroundStageSelect",
                                       "BackgroundGame",
                                       "TitleLogo",
                                       "Sparkle",
                                       "LoadingSpinner",
                                       "LoadingCard",
                                       "NoSignal",
                                       "stage_1",
                                       "stage_200"};

struct Png {
    int width = 0, height = 0;
};

// Reads the size from the PNG header.
Png PngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {};
    return {be32(16), be32(20)};
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A decoded image, released with the test.
class Image {
  public:
    explicit Image(const fs::path& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Image() { cairo_surface_destroy(surface_); }
    bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    std::uint32_t At(int x, int y) const {
        auto* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

  private:
    cairo_surface_t* surface_;
};

struct Rect {
    int x, y, w, h;
};

Rect RectOf(const nlohmann::json& value) {
    return {value[0], value[1], value[2], value[3]};
}

// Pixels that differ clearly (any channel by more than 24) between two equally sized regions.
int DifferingPixels(const Image& image, Rect a, Rect b) {
    int count = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            std::uint32_t p = image.At(a.x + x, a.y + y), q = image.At(b.x + x, b.y + y);
            for (int shift = 0; shift < 32; shift += 8) {
                int d = static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff);
                if (d > 24 || d < -24) {
                    ++count;
                    break;
                }
            }
        }
    return count;
}

struct RunResult {
    int exitCode;
    std::string errors;
};

// Runs artgen with the given arguments, its error output captured.
RunResult RunArtgen(const std::string& arguments, const fs::path& scratch) {
    fs::path errors = scratch / "stderr.txt";
    std::string command =
        std::string("\"") + BW_ARTGEN_PATH + "\" " + arguments + " 2>\"" + errors.string() + "\"";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(errors)};
}

class ScratchFolder {
  public:
    ScratchFolder() : path_(fs::temp_directory_path() / ("artgen-test-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

std::vector<fs::path> FilesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(TileAtlas, DescribesEveryFaceInsideTheImageWithoutOverlap) {
    nlohmann::json atlas = ReadJson(artDir + "/Tiles.json");
    Png png = PngSize(artDir + "/Tiles.png");
    ASSERT_GT(png.width, 0);
    EXPECT_EQ(atlas["cellWidth"], 128);
    EXPECT_EQ(atlas["cellHeight"], 172);
    const auto& faces = atlas["faces"];
    std::vector<Rect> rects;
    for (const std::string& name : ExpectedFaces()) {
        ASSERT_TRUE(faces.contains(name)) << name;
        Rect r = RectOf(faces[name]);
        EXPECT_EQ(r.w, 128) << name;
        EXPECT_EQ(r.h, 172) << name;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= png.width && r.y + r.h <= png.height) << name;
        for (const Rect& o : rects)
            EXPECT_TRUE(r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y) << name;
        rects.push_back(r);
    }
    EXPECT_EQ(faces.size(), ExpectedFaces().size());
}

TEST(TileAtlas, FacesAreOpaqueAndPairwiseDistinct) {
    nlohmann::json faces = ReadJson(artDir + "/Tiles.json")["faces"];
    Image image(artDir + "/Tiles.png");
    ASSERT_TRUE(image.Ok());
    std::vector<std::string> names = ExpectedFaces();
    for (const std::string& name : names) {
        Rect r = RectOf(faces[name]);
        int transparent = 0;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) transparent += (image.At(r.x + x, r.y + y) >> 24) != 0xff;
        EXPECT_EQ(transparent, 0) << name;
    }
    // A clearly visible difference, not a few stray pixels: at least 2% of the face.
    const int minimum = 128 * 172 / 50;
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_GT(DifferingPixels(image, RectOf(faces[names[i]]), RectOf(faces[names[j]])), minimum)
                << names[i] << " vs " << names[j];
    EXPECT_GT(DifferingPixels(image, RectOf(faces["G1"]), RectOf(faces["G1_penalty"])), minimum * 4);
}

TEST(UiSprites, EveryListedSpriteHasItsFileAtItsSize) {
    nlohmann::json sprites = ReadJson(artDir + "/UI/Sprites.json");
    for (const char* name : expectedSprites) EXPECT_TRUE(sprites.contains(name)) << name;
    for (const auto& [name, entry] : sprites.items()) {
        Png png = PngSize(artDir + "/UI/" + name + ".png");
        EXPECT_EQ(png.width, entry["w"].get<int>()) << name;
        EXPECT_EQ(png.height, entry["h"].get<int>()) << name;
        if (entry.contains("border")) {
            const auto& b = entry["border"];
            ASSERT_EQ(b.size(), 4u) << name;
            EXPECT_LT(b[0].get<int>() + b[2].get<int>(), png.width) << name;
            EXPECT_LT(b[1].get<int>() + b[3].get<int>(), png.height) << name;
        }
    }
    for (const char* frame : {"DialogFrame", "ButtonGreen", "TimeGaugeFrame"})
        EXPECT_TRUE(sprites[frame].contains("border")) << frame;
    EXPECT_GT(PngSize(BW_ART_SHEET).width, 0);
}

// The help window loads Help/<Language>/Help1..9; each page is a full picture, opaque inside its card, and
// the two languages differ (their texts do).
TEST(HelpPages, EveryLanguageHasNinePagesAtTheWindowsSize) {
    for (const char* language : {"Japanese", "Korean"})
        for (int page = 1; page <= 9; ++page) {
            const fs::path path = artDir + "/Help/" + language + "/Help" + std::to_string(page) + ".png";
            Png png = PngSize(path);
            EXPECT_EQ(png.width, 580) << path;
            EXPECT_EQ(png.height, 720) << path;
            Image image(path);
            ASSERT_TRUE(image.Ok()) << path;
            EXPECT_EQ(image.At(290, 360) >> 24, 0xffu) << path;
        }
    const std::string first = ReadBytes(artDir + "/Help/Japanese/Help1.png");
    EXPECT_NE(first, ReadBytes(artDir + "/Help/Korean/Help1.png"));
    for (int page = 2; page <= 9; ++page)
        EXPECT_NE(first, ReadBytes(artDir + "/Help/Japanese/Help" + std::to_string(page) + ".png")) << page;
}

TEST(Artgen, OutputIsReproducibleByteForByte) {
    ScratchFolder scratch;
    for (const char* run : {"a", "b"}) {
        std::string out = (scratch.Path() / run).string();
        RunResult result =
            RunArtgen("--out \"" + out + "\" --sheet \"" + out + "/sheet.png\"", scratch.Path());
        ASSERT_EQ(result.exitCode, 0) << result.errors;
    }
    std::vector<fs::path> first = FilesUnder(scratch.Path() / "a"), second = FilesUnder(scratch.Path() / "b");
    ASSERT_EQ(first, second);
    for (const fs::path& file : first)
        EXPECT_TRUE(ReadBytes(scratch.Path() / "a" / file) == ReadBytes(scratch.Path() / "b" / file)) << file;
    // The build's own output was drawn the same way.
    EXPECT_TRUE(ReadBytes(scratch.Path() / "a/Tiles.png") == ReadBytes(artDir + "/Tiles.png"));
    EXPECT_TRUE(ReadBytes(scratch.Path() / "a/UI/Sprites.json") == ReadBytes(artDir + "/UI/Sprites.json"));
}

TEST(Artgen, FailsWithAClearMessage) {
    ScratchFolder scratch;
    const std::string out = (scratch.Path() / "x").string();
    struct Case {
        std::string arguments;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"--out " + out + " --kanji-font /no/such/ipag.ttf", {"/no/such/ipag.ttf", "fonts-ipafont-gothic"}},
        {"--out " + out + " --latin-font /no/such/DejaVuSans-Bold.ttf",
         {"/no/such/DejaVuSans-Bold.ttf", "fonts-dejavu-core"}},
        {"--out /proc/artgen-cannot-write-here", {"/proc/artgen-cannot-write-here"}},
        {"--out " + out + " --hangul-font /no/such/NanumGothic.ttf",
         {"/no/such/NanumGothic.ttf", "fonts-nanum"}},
        {"--sheet only.png", {"usage"}},
    };
    for (const Case& c : cases) {
        RunResult result = RunArtgen(c.arguments, scratch.Path());
        EXPECT_NE(result.exitCode, 0) << c.arguments;
        for (const std::string& mention : c.mentions)
            EXPECT_NE(result.errors.find(mention), std::string::npos) << c.arguments << ": " << result.errors;
    }
    EXPECT_FALSE(fs::exists(scratch.Path() / "x"));
}
