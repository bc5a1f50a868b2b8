#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "journeys/Journey.h"
#include "journeys/Steps.h"

// The display settings through the shipped game: the choices pressed in the dialog, the board drawn in
// them at once (what the board publishes and what its screenshot shows), and the choice kept on restart.
namespace {

using steps::kCloseTutorial;
using steps::kFirstStartOfTheDay;
using steps::kQuitFromPause;
using steps::kToStageSelect;
using steps::Press;

const std::string kSettings = "Dialog Canvas/SettingWindow/Frame/";
const std::string kDisplay = "Dialog Canvas/DisplayWindow/Frame/";

// What a screenshot shows, in two figures: the mean colour, and how many pixels are a neutral black (the
// high-contrast faces' rims and ink; the classic set inks in navy and red, the tables are coloured).
struct Shot {
    double r = 0, g = 0, b = 0;
    int neutralBlack = 0;
    bool ok = false;
};

Shot Measure(const std::filesystem::path& path) {
    Shot shot;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                shot.r += r, shot.g += g, shot.b += b;
                shot.neutralBlack +=
                    std::max({r, g, b}) <= 45 && std::max({r, g, b}) - std::min({r, g, b}) <= 10;
            }
        const double pixels = static_cast<double>(w) * h;
        shot.r /= pixels, shot.g /= pixels, shot.b /= pixels;
        shot.ok = w > 0 && h > 0;
    }
    cairo_surface_destroy(surface);
    return shot;
}

// Stage 1 opened from the stage select, its tutorial page closed, a screenshot taken and the look read.
std::string LookAtStageOne(const std::filesystem::path& shot) {
    return steps::StartStage(1) + kCloseTutorial + "frames 20\nscreenshot " + shot.string() +
           "\nread game.faceSet\nread game.table\nread game.largeFaces\n";
}

TEST(DisplayJourneyTest, TheChosenFacesAndTableShowOnTheBoardAtOnceAndAfterARestart) {
    Journey journey("display", Backend::BuiltIn);
    const auto before = journey.dir / "before.png", after = journey.dir / "after.png",
               restarted = journey.dir / "restarted.png";
    shipped::RunResult first = journey.Play(
        kFirstStartOfTheDay + kToStageSelect + LookAtStageOne(before) + kQuitFromPause +
            "wait-scene StageSelect 10\nread save.faceSet\nread save.table\nread save.largeFaces\n" +
            Press("Canvas/SettingButton", 10) + Press(kSettings + "DisplayButton") + "wait " + kDisplay +
            "Tables/NavyTableToggle 5\npress " + kDisplay + "FaceSets/ContrastFacesToggle\npress " +
            kDisplay + "Tables/NavyTableToggle\npress " + kDisplay +
            "LargeFacesToggle\nread save.faceSet\nread save.table\nread save.largeFaces\npress " + kDisplay +
            "CloseButton\nframes 20\npress " + kSettings + "CloseButton\nframes 20\n" +
            LookAtStageOne(after) + "quit\n",
        {"--language", "ja"});
    // Nothing chosen yet: the classic set on the green table, and the save says so too.
    EXPECT_EQ(PrintedAll(first, "save.faceSet"), (std::vector<std::string>{"classic", "contrast"}));
    EXPECT_EQ(PrintedAll(first, "save.table"), (std::vector<std::string>{"green", "navy"}));
    EXPECT_EQ(PrintedAll(first, "save.largeFaces"), (std::vector<std::string>{"false", "true"}));
    EXPECT_EQ(PrintedAll(first, "game.faceSet"), (std::vector<std::string>{"classic", "contrast"}));
    EXPECT_EQ(PrintedAll(first, "game.table"), (std::vector<std::string>{"green", "navy"}));
    EXPECT_EQ(PrintedAll(first, "game.largeFaces"), (std::vector<std::string>{"false", "true"}));
    EXPECT_EQ(journey.SavedInt("SaveData.FaceSetKey"), 1);
    EXPECT_EQ(journey.SavedInt("SaveData.TableColorKey"), 1);
    EXPECT_EQ(journey.SavedInt("SaveData.LargeFacesKey"), 1);

    const Shot green = Measure(before), navy = Measure(after);
    ASSERT_TRUE(green.ok && navy.ok);
    std::cout << "neutral black: classic " << green.neutralBlack << ", high contrast " << navy.neutralBlack
              << "\n";
    EXPECT_GT(green.g, green.b) << "the green table";
    EXPECT_GT(navy.b, navy.g) << "the navy table";
    EXPECT_GT(navy.neutralBlack, 3 * green.neutralBlack + 2000)
        << "the black rims and ink of the high-contrast set";

    // The next start draws the board as it was left (the stage left on the board given up first).
    shipped::RunResult second = journey.Play(
        "wait-scene Title 30\n" + Press("Dialog Canvas/ResumePrompt/Dialog/Frame/GiveUpButton", 20) +
        kToStageSelect + LookAtStageOne(restarted) + "quit\n");
    EXPECT_EQ(Printed(second, "game.faceSet"), "contrast");
    EXPECT_EQ(Printed(second, "game.table"), "navy");
    EXPECT_EQ(Printed(second, "game.largeFaces"), "true");
    const Shot again = Measure(restarted);
    ASSERT_TRUE(again.ok);
    EXPECT_GT(again.b, again.g);
    EXPECT_GT(again.neutralBlack, 3 * green.neutralBlack + 2000);
}

}  // namespace
