/*
 * Checks that a picture record takes its size from the PNG header in the resources folder and
 * keeps its old size when that cannot be read. Each test writes small header-only files to a
 * temporary folder and points the global resources root there. The root is put back before the
 * folder is deleted.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "uikit/LocalizationRecords.h"

namespace {

// A resources folder of its own with a few pictures; the game's folder comes back afterwards.
class ImageInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root is shared by the whole process, so it has to be remembered before it is
        // replaced.
        saved = eng::Resources::Root();
        // The process id keeps test processes running side by side out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("bw_imageinfo_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Art");
        Write("Art/Wide.png", PngHeader(300, 120));
        Write("Art/Broken.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
        std::vector<uint8_t> truncated = PngHeader(64, 64);
        // The signature, chunk length, type and width fill exactly 20 bytes, so the height is
        // missing.
        truncated.resize(20);
        Write("Art/Truncated.png", truncated);
        eng::Resources::SetRoot(root);
    }
    void TearDown() override {
        eng::Resources::SetRoot(saved);
        std::filesystem::remove_all(root);
    }
    // Builds just the 33 bytes up to the end of the first chunk. Numbers are stored high byte
    // first, as PNG requires: 300 becomes 0, 0, 1, 44. The checksum stays zero and there is no
    // image data, so these files serve only to read the size.
    static std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
        std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
        for (uint32_t value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<uint8_t>(value >> shift));
        for (uint8_t tail : {8, 6, 0, 0, 0, 0, 0, 0, 0})
            bytes.push_back(tail);  // depth, colour type, ..., CRC
        return bytes;
    }
    // The folder must exist already, since opening a stream does not create one.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(root / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path saved;
    std::filesystem::path root;
};

TEST_F(ImageInfoTest, NativeSizeIsThePicturesPixelSize) {
    struct Case {
        const char* sprite;
        glm::vec2 size;
    };
    // Names leave out the .png ending. The starting size of 7 by 7 matches no picture, so an
    // unchanged record is easy to tell from one that was read.
    const Case cases[] = {
        {"Art/Wide", {300, 120}},  {"", {7, 7}},  // no sprite: unchanged
        {"Art/Missing", {7, 7}},                  // no such picture
        {"Art/Broken", {7, 7}},                   // not a PNG
        {"Art/Truncated", {7, 7}},                // cut off in its header
        {"../Outside", {7, 7}},                   // not a resource name
    };
    for (const Case& c : cases) {
        ImageInfo info{c.sprite, {7, 7}};
        info.SetNativeSize();
        EXPECT_EQ(info.size, c.size) << c.sprite;
    }
}

}  // namespace
