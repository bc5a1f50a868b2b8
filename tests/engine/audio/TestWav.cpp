/*
 * Writes small WAV files for tests into a randomly named temporary folder that lives as long as
 * the TestWav object. Tone builds the header and samples in memory with Put and hands them to Raw,
 * which writes the file and returns its path. Such a path is good only until the destructor
 * removes the folder. UseDummyAudioDriver is independent of the files and only sets an environment
 * variable, so it has to run before SDL opens its audio.
 */
#include "TestWav.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>

namespace {

// Appends the lowest bytes of value, least significant first, as WAV requires. 44100 is 0xAC44, so
// four bytes come out as 44 AC 00 00; bits above the requested width are dropped.
void Put(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
}

}  // namespace

TestWav::TestWav() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() / ("bw_audio_test_" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
}

TestWav::~TestWav() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test run.
    std::filesystem::remove_all(folder_, ignored);
}

std::string TestWav::Tone(const std::string& name, double seconds) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * 44100));
    std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out the 8 bytes up to and including itself: 36 bytes of remaining
    // header plus 2 per frame. For 0.5 s that is 22050 frames and a size of 44136.
    Put(bytes, 36 + frames * 2, 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<unsigned char>(c));
    Put(bytes, 16, 4);
    // The format fields follow in fixed order: PCM, one channel, sample rate, bytes per second,
    // bytes per frame, bits per sample. The rate, frame size and bit depth must change together.
    Put(bytes, 1, 2);
    Put(bytes, 1, 2);
    Put(bytes, 44100, 4);
    Put(bytes, 44100 * 2, 4);
    Put(bytes, 2, 2);
    Put(bytes, 16, 2);
    for (char c : std::string("data")) bytes.push_back(static_cast<unsigned char>(c));
    Put(bytes, frames * 2, 4);
    // A step of 0.05 radians per sample gives about 351 Hz, and the peak of 1000 is small against
    // 32767. Going through int16_t and then uint16_t keeps the two's complement bits of negative
    // samples for Put.
    for (std::uint32_t i = 0; i < frames; ++i)
        Put(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(1000 * std::sin(i * 0.05))), 2);
    return Raw(name, bytes);
}

std::string TestWav::Raw(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

void UseDummyAudioDriver() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
