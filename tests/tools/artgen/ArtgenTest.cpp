/*
 * Checks the drawn art pixel by pixel and runs the artgen program itself. Most tests read the
 * finished files under artDir: a JSON file gives each face's rectangle in its atlas, RectOf()
 * turns it into a Rect, and the helpers measure or compare the pixels inside it. The Artgen tests
 * start the program with a ScratchFolder and look at its exit code, error text and output files.
 * Image holds decoded pixels and has to pass Ok() before At() is used, while PngSize() reads only
 * a file's header.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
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
    // 27 suit faces, 7 honors, E1 to E16 and 5 extras make 55 names. The atlas test demands
    // exactly this number, so a new face has to be added here as well.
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
                                       "BackgroundGameNavy",
                                       "FaceSampleClassic",
                                       "FaceSampleContrast",
                                       "TableSampleGreen",
                                       "TableSampleNavy",
                                       "TitleLogo",
                                       "Sparkle",
                                       "LoadingSpinner",
                                       "LoadingCard",
                                       "NoSignal",
                                       "stage_1",
                                       "stage_200"};

// Every look's atlas: the classic set and the high-contrast one, each at its normal and its larger size.
const char* const atlasNames[] = {"Tiles", "TilesLarge", "TilesContrast", "TilesContrastLarge"};

// The faces a stage deals (everything but the special looks, the cover and the side).
bool Dealt(const std::string& face) {
    // Leaves 50 of the 55 expected names. The growth test holds the other five to a different
    // rule, and the contrast test skips them.
    return face != "G1" && face != "G1_penalty" && face != "G2" && face != "Hidden" && face != "Side";
}

// The mark test fills its list of masks in this order, so one index finds both a mask and the name
// of its face.
const char* const markedFaces[] = {"G1", "G1_penalty", "G2", "Hidden"};

struct Png {
    int width = 0, height = 0;
};

// Reads the size from the PNG header.
Png PngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just past the size: an 8-byte signature, the length and type of the first
    // chunk at 4 bytes each, then the width at 16 and the height at 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto be32 = [&](int at) {
        // PNG stores numbers with the high byte first: 00 00 02 44 is 2 * 256 + 68 = 580.
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    // Reading fewer than 24 bytes puts the stream in a failed state, so missing and cut-off files
    // give 0 by 0 here, just like files of another kind.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {};
    return {be32(16), be32(20)};
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    // A missing or malformed file makes parse() throw, which GoogleTest reports as a failure of
    // the running test.
    return nlohmann::json::parse(in);
}

std::string ReadBytes(const fs::path& path) {
    // A file that cannot be opened comes back as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A decoded image, released with the test.
class Image {
  public:
    // Cairo returns a surface object even when the file cannot be read and keeps the error in its
    // status. So the destructor needs no null check, and Ok() is what tells the two cases apart.
    explicit Image(const fs::path& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Image() { cairo_surface_destroy(surface_); }
    bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    std::uint32_t At(int x, int y) const {
        // Rows are stride bytes apart, which may be more than width * 4, so the row is found in
        // bytes and only then read as 32-bit pixels. Each pixel holds alpha in the top byte, then
        // red, green and blue. Callers must keep x and y inside the image.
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
    // The array's order is x, y, width, height; an entry that is no number makes the conversion
    // throw.
    return {value[0], value[1], value[2], value[3]};
}

// Pixels that differ clearly (any channel by more than 24) between two equally sized regions.
int DifferingPixels(const Image& image, Rect a, Rect b) {
    // The loops run over the size of a, so b must be at least as large.
    int count = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            std::uint32_t p = image.At(a.x + x, a.y + y), q = image.At(b.x + x, b.y + y);
            for (int shift = 0; shift < 32; shift += 8) {
                int d = static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff);
                // A difference of 24 still passes as equal and 25 counts. One such channel is
                // enough, and the break keeps the pixel from being counted again for another
                // channel.
                if (d > 24 || d < -24) {
                    ++count;
                    break;
                }
            }
        }
    return count;
}

// Luminance (0-255) of an opaque pixel: what a player who tells no colours apart sees.
int Luma(std::uint32_t p) {
    // The weights add up to 1000, so white stays 255, and the division rounds down. Saturated
    // colours come out far apart: pure red gives 299 * 255 / 1000 = 76, green 149 and blue 29.
    // Alpha is ignored.
    return (299 * static_cast<int>((p >> 16) & 0xff) + 587 * static_cast<int>((p >> 8) & 0xff) +
            114 * static_cast<int>(p & 0xff)) /
           1000;
}

// The square of 2 * half + 1 pixels around (cx, cy) of a face, in black (true) and white at mid-grey.
std::vector<bool> GreyMask(const Image& image, Rect face, int cx, int cy, int half) {
    // The centre is relative to the face, not to the atlas. With half = 14 the mask has 29 * 29 =
    // 841 entries, stored row by row.
    std::vector<bool> mask;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
            mask.push_back(Luma(image.At(face.x + x, face.y + y)) < 128);
    return mask;
}

int Differences(const std::vector<bool>& a, const std::vector<bool>& b) {
    int count = 0;
    // The length comes from a alone, so both masks must have been made with the same half.
    for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

// The area of the box around the picture's ink (dark or strongly coloured pixels), away from the rim.
int InkBoxArea(const Image& image, Rect face) {
    const int margin = 8;
    // The box starts inside out, so the first ink pixel sets all four sides. If right is still -1
    // at the end, no ink was found and the area is 0.
    int left = face.w, top = face.h, right = -1, bottom = -1;
    for (int y = margin; y < face.h - margin; ++y)
        for (int x = margin; x < face.w - margin; ++x) {
            const std::uint32_t p = image.At(face.x + x, face.y + y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            const int spread = std::max({r, g, b}) - std::min({r, g, b});
            // Skips pixels that are both light and weakly coloured. Pure red is ink by its luma of
            // 76 alone; a light yellow of 255, 255, 100 has a luma of 237 but a spread of 155, so
            // it is ink as well.
            if (Luma(p) >= 140 && spread <= 90) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // Both ends belong to the box, hence the + 1: ink from x 10 to 19 and y 20 to 29 covers 10 *
    // 10 = 100.
    return right < 0 ? 0 : (right - left + 1) * (bottom - top + 1);
}

struct RunResult {
    int exitCode;
    std::string errors;
};

// Runs artgen with the given arguments, its error output captured.
RunResult RunArtgen(const std::string& arguments, const fs::path& scratch) {
    fs::path errors = scratch / "stderr.txt";
    // The program path is quoted here, but the arguments go to the shell as they are, so callers
    // must quote anything that may contain spaces. Each run overwrites stderr.txt in the scratch
    // folder.
    std::string command =
        std::string("\"") + BW_ARTGEN_PATH + "\" " + arguments + " 2>\"" + errors.string() + "\"";
    int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code itself. -1 stands for an end without an
    // exit code, so that cannot pass for success.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(errors)};
}

class ScratchFolder {
  public:
    // The process id keeps test binaries that run side by side apart. Tests in one process share
    // the path, so the constructor clears what was left there, and only one ScratchFolder may live
    // at a time.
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
    // Relative paths make two trees comparable, and the sort is needed because a directory
    // iterator promises no order.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(TileAtlas, DescribesEveryFaceInsideTheImageWithoutOverlap) {
    for (const char* atlasName : atlasNames) {
        SCOPED_TRACE(atlasName);
        nlohmann::json atlas = ReadJson(artDir + "/" + atlasName + ".json");
        Png png = PngSize(artDir + "/" + atlasName + ".png");
        // An unreadable PNG has a width of 0 and ends the test here, before any rectangle is held
        // against its size.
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
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching is allowed, as with x 0 and x 128 at a width of 128. Comparing each
            // face with those before it covers every pair.
            for (const Rect& o : rects)
                EXPECT_TRUE(r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y)
                    << name;
            rects.push_back(r);
        }
        // Every expected name was found above, so an equal count means that the atlas holds no
        // other face.
        EXPECT_EQ(faces.size(), ExpectedFaces().size());
    }
}

TEST(TileAtlas, FacesAreOpaqueAndPairwiseDistinct) {
    for (const char* atlasName : atlasNames) {
        SCOPED_TRACE(atlasName);
        nlohmann::json faces = ReadJson(artDir + "/" + atlasName + ".json")["faces"];
        Image image(artDir + "/" + atlasName + ".png");
        ASSERT_TRUE(image.Ok());
        std::vector<std::string> names = ExpectedFaces();
        for (const std::string& name : names) {
            Rect r = RectOf(faces[name]);
            // Counts the pixels whose alpha is not full, so a failure tells how many there are
            // instead of stopping at the first.
            int transparent = 0;
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x) transparent += (image.At(r.x + x, r.y + y) >> 24) != 0xff;
            EXPECT_EQ(transparent, 0) << name;
        }
        // A clearly visible difference, not a few stray pixels: at least 2% of the face.
        const int minimum = 128 * 172 / 50;
        // The limit works out at 22016 / 50 = 440 pixels. Starting j behind i takes each of the
        // 1485 pairs once.
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_GT(DifferingPixels(image, RectOf(faces[names[i]]), RectOf(faces[names[j]])), minimum)
                    << names[i] << " vs " << names[j];
        // This pair has to differ by more than 4 * 440 = 1760 pixels, about 8% of the face.
        EXPECT_GT(DifferingPixels(image, RectOf(faces["G1"]), RectOf(faces["G1_penalty"])), minimum * 4);
    }
}

// The time, dust and hidden looks carry a black-on-white shape mark in two opposite corners; in grey the
// four marks differ from each other and from a face without one.
TEST(TileMarks, SpecialLooksCarryAShapeMarkThatReadsInGrey) {
    // Centres of the squares, relative to the face. They mirror each other through the middle of a
    // 128 by 172 face (24 + 104 = 128, 27 + 145 = 172). With half = 14 the first spans x 10 to 38
    // and y 13 to 41, the second x 90 to 118 and y 131 to 159, so both stay inside the face.
    const int corners[2][2] = {{24, 27}, {104, 145}};
    const int half = 14;
    for (const char* atlasName : atlasNames) {
        SCOPED_TRACE(atlasName);
        nlohmann::json faces = ReadJson(artDir + "/" + atlasName + ".json")["faces"];
        Image image(artDir + "/" + atlasName + ".png");
        ASSERT_TRUE(image.Ok());
        for (const auto& corner : corners) {
            SCOPED_TRACE(std::to_string(corner[0]) + "," + std::to_string(corner[1]));
            std::vector<std::vector<bool>> marks;
            for (const char* face : markedFaces) {
                const Rect r = RectOf(faces[face]);
                int dark = 0, light = 0;
                for (int y = corner[1] - half; y <= corner[1] + half; ++y)
                    for (int x = corner[0] - half; x <= corner[0] + half; ++x) {
                        const int luma = Luma(image.At(r.x + x, r.y + y));
                        // Values from 60 to 225 count as neither, so a mid-grey patch cannot meet
                        // either limit. The square has 841 pixels in all.
                        dark += luma < 60;
                        light += luma > 225;
                    }
                EXPECT_GT(dark, 60) << face;
                EXPECT_GT(light, 200) << face;
                marks.push_back(GreyMask(image, r, corner[0], corner[1], half));
            }
            // Each corner gives six pairs of marks and twelve comparisons with plain faces. In
            // each of them more than 40 of the 841 mask entries must differ, close to 5%.
            for (size_t i = 0; i < marks.size(); ++i) {
                for (size_t j = i + 1; j < marks.size(); ++j)
                    EXPECT_GT(Differences(marks[i], marks[j]), 40)
                        << markedFaces[i] << " vs " << markedFaces[j];
                for (const char* plain : {"M2", "Haku", "E1"})
                    EXPECT_GT(Differences(marks[i],
                                          GreyMask(image, RectOf(faces[plain]), corner[0], corner[1], half)),
                              40)
                        << markedFaces[i] << " vs " << plain;
            }
        }
    }
}

// The larger look draws no picture smaller than the normal one, and most of them clearly larger; the
// special looks keep their size, so both states of a time tile still match.
TEST(TileAtlas, LargerFacesGrowThePicturesWithinTheFace) {
    const std::pair<const char*, const char*> looks[] = {{"Tiles", "TilesLarge"},
                                                         {"TilesContrast", "TilesContrastLarge"}};
    for (const auto& [normalName, largeName] : looks) {
        SCOPED_TRACE(largeName);
        nlohmann::json normalFaces = ReadJson(artDir + "/" + normalName + ".json")["faces"];
        nlohmann::json largeFaces = ReadJson(artDir + "/" + largeName + ".json")["faces"];
        Image normal(artDir + "/" + normalName + ".png"), large(artDir + "/" + largeName + ".png");
        ASSERT_TRUE(normal.Ok() && large.Ok());
        long long totalBefore = 0, totalAfter = 0;
        for (const std::string& face : ExpectedFaces()) {
            const int before = InkBoxArea(normal, RectOf(normalFaces[face]));
            const int after = InkBoxArea(large, RectOf(largeFaces[face]));
            if (!Dealt(face)) {
                // The faces that are not dealt must keep exactly the same box area, Side included,
                // and they stay out of the totals.
                EXPECT_EQ(after, before) << face;
                continue;
            }
            EXPECT_GE(after, before) << face;
            totalBefore += before, totalAfter += after;
        }
        // Whole numbers express a factor of 1.1: a total of 1000 before needs at least 1100 after,
        // since 1100 * 10 = 1000 * 11.
        EXPECT_GE(totalAfter * 10, totalBefore * 11) << "the pictures together grow by a tenth or more";
        // The written faces have the most room: each grows by a fifth or more.
        for (const char* face : {"M1", "M5", "Ton", "Pei", "Hatsu", "Chun", "Haku"}) {
            const int before = InkBoxArea(normal, RectOf(normalFaces[face]));
            const int after = InkBoxArea(large, RectOf(largeFaces[face]));
            // The same way of comparing with a factor of 1.2: an area of 500 has to become at
            // least 600.
            EXPECT_GE(after * 10, before * 12) << face << ": " << before << " -> " << after;
        }
    }
}

// The high-contrast set is drawn on plain white with black or saturated ink, unlike the ivory classic set,
// and every one of its faces differs from the classic face of the same name.
TEST(TileAtlas, TheHighContrastSetIsWhiteWithDarkInkAndUnlikeTheClassicSet) {
    nlohmann::json classicFaces = ReadJson(artDir + "/Tiles.json")["faces"];
    nlohmann::json contrastFaces = ReadJson(artDir + "/TilesContrast.json")["faces"];
    Image classic(artDir + "/Tiles.png"), contrast(artDir + "/TilesContrast.png");
    ASSERT_TRUE(classic.Ok() && contrast.Ok());
    auto counts = [](const Image& image, Rect r, int& white, int& dark) {
        // White needs all three channels at 250 or more, while dark goes by luma, so pure red (76)
        // and pure blue (29) count as dark. The 8 pixels left out on each side match the area
        // computed below.
        white = dark = 0;
        for (int y = 8; y < r.h - 8; ++y)
            for (int x = 8; x < r.w - 8; ++x) {
                const std::uint32_t p = image.At(r.x + x, r.y + y);
                white += ((p >> 16) & 0xff) >= 250 && ((p >> 8) & 0xff) >= 250 && (p & 0xff) >= 250;
                dark += Luma(p) < 90;
            }
    };
    const int area = (128 - 16) * (172 - 16);
    for (const std::string& face : ExpectedFaces()) {
        if (!Dealt(face)) continue;
        int white = 0, dark = 0, classicWhite = 0, classicDark = 0;
        counts(contrast, RectOf(contrastFaces[face]), white, dark);
        counts(classic, RectOf(classicFaces[face]), classicWhite, classicDark);
        // The area is 112 * 156 = 17472 pixels, so the contrast face needs more than 5824 white
        // and more than 349 dark ones, and the classic face must stay below 1747 white.
        EXPECT_GT(white, area / 3) << face;
        EXPECT_GT(dark, area / 50) << face;
        EXPECT_LT(classicWhite, area / 10) << face;
        // Dividing by 32 sorts brightness into bands 0 to 7, and a pixel counts when its bands
        // differ: 255 and 220 fall in 7 and 6, while 250 and 230 both fall in 7. More than 2201 of
        // the face's 22016 pixels have to change band, rim included.
        int differing = 0;
        const Rect a = RectOf(classicFaces[face]), b = RectOf(contrastFaces[face]);
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                differing +=
                    Luma(classic.At(a.x + x, a.y + y)) / 32 != Luma(contrast.At(b.x + x, b.y + y)) / 32;
        EXPECT_GT(differing, a.w * a.h / 10) << face;
    }
}

// The two tables are two colours: the green cloth is greener than blue, the navy one bluer than green.
TEST(UiSprites, TheTwoTablesAreGreenAndNavy) {
    struct Mean {
        double r = 0, g = 0, b = 0;
    };
    auto mean = [](const std::string& sprite) {
        Image image(artDir + "/UI/" + sprite + ".png");
        Mean m;
        const Png size = PngSize(artDir + "/UI/" + sprite + ".png");
        // Reads one pixel in sixteen. A file without a readable PNG header has a size of 0 by 0,
        // so its sums stay 0 and the comparisons below fail.
        for (int y = 0; y < size.height; y += 4)
            for (int x = 0; x < size.width; x += 4) {
                const std::uint32_t p = image.At(x, y);
                m.r += (p >> 16) & 0xff, m.g += (p >> 8) & 0xff, m.b += p & 0xff;
            }
        // The fields hold sums that are not divided by the number of samples. That is enough as
        // long as only channels of the same picture are compared, as below.
        return m;
    };
    const Mean green = mean("BackgroundGame"), navy = mean("BackgroundGameNavy");
    // The backgrounds must lead by more than a fifth: a blue sum of 1000 needs a green one above
    // 1200. For the two table samples any lead will do.
    EXPECT_GT(green.g, green.b * 1.2);
    EXPECT_GT(navy.b, navy.g * 1.2);
    const Mean greenSample = mean("TableSampleGreen"), navySample = mean("TableSampleNavy");
    EXPECT_GT(greenSample.g, greenSample.b);
    EXPECT_GT(navySample.b, navySample.g);
}

TEST(UiSprites, EveryListedSpriteHasItsFileAtItsSize) {
    nlohmann::json sprites = ReadJson(artDir + "/UI/Sprites.json");
    for (const char* name : expectedSprites) EXPECT_TRUE(sprites.contains(name)) << name;
    // Goes through everything the JSON lists, not just the names above, so an extra entry needs
    // its PNG too. A missing file reads as 0 by 0 and shows up as a wrong size.
    for (const auto& [name, entry] : sprites.items()) {
        Png png = PngSize(artDir + "/UI/" + name + ".png");
        EXPECT_EQ(png.width, entry["w"].get<int>()) << name;
        EXPECT_EQ(png.height, entry["h"].get<int>()) << name;
        if (entry.contains("border")) {
            const auto& b = entry["border"];
            ASSERT_EQ(b.size(), 4u) << name;
            // Opposite borders must leave at least one column and one row between them: in a width
            // of 40, 19 + 20 passes and 20 + 20 does not.
            EXPECT_LT(b[0].get<int>() + b[2].get<int>(), png.width) << name;
            EXPECT_LT(b[1].get<int>() + b[3].get<int>(), png.height) << name;
        }
    }
    for (const char* frame : {"DialogFrame", "ButtonGreen", "TimeGaugeFrame"})
        EXPECT_TRUE(sprites[frame].contains("border")) << frame;
    // A width above 0 shows only that the sheet exists and starts with a PNG header.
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
            // The one pixel read is the middle of the page, 580 / 2 by 720 / 2, so the edges may
            // be transparent.
            EXPECT_EQ(image.At(290, 360) >> 24, 0xffu) << path;
        }
    // Pages are compared as file bytes. The first Japanese page is held against the first Korean
    // one and against the other eight Japanese pages, which catches one picture written for all of
    // them.
    const std::string first = ReadBytes(artDir + "/Help/Japanese/Help1.png");
    EXPECT_NE(first, ReadBytes(artDir + "/Help/Korean/Help1.png"));
    for (int page = 2; page <= 9; ++page)
        EXPECT_NE(first, ReadBytes(artDir + "/Help/Japanese/Help" + std::to_string(page) + ".png")) << page;
}

TEST(Artgen, OutputIsReproducibleByteForByte) {
    ScratchFolder scratch;
    for (const char* run : {"a", "b"}) {
        // The sheet is written inside the output folder, so it is compared with the rest;
        // stderr.txt lies one level up and stays out of the comparison.
        std::string out = (scratch.Path() / run).string();
        RunResult result =
            RunArtgen("--out \"" + out + "\" --sheet \"" + out + "/sheet.png\"", scratch.Path());
        ASSERT_EQ(result.exitCode, 0) << result.errors;
    }
    std::vector<fs::path> first = FilesUnder(scratch.Path() / "a"), second = FilesUnder(scratch.Path() / "b");
    // The lists must match first, because the loop below walks only the first one and would miss a
    // file that the second run alone had made.
    ASSERT_EQ(first, second);
    // EXPECT_TRUE on == keeps a failure short, where EXPECT_EQ would print the bytes of both
    // files.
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
    // The font cases expect both the bad path and a package name in the error output. /proc takes
    // no new folders, so that output path fails whoever runs the test, and the last case leaves
    // out --out altogether.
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
    // The font cases all name x as their output folder, so a run that fails on a font must leave
    // no such folder behind.
    EXPECT_FALSE(fs::exists(scratch.Path() / "x"));
}
