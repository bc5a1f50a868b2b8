/*
 * Converts between float channels and the bytes of a WAV file. Encode writes a fixed 44-byte
 * header followed by interleaved samples; Decode walks the chunks of a file in whatever sizes they
 * come and stops at the first data chunk. Write and Read add only file access around these two.
 * The small helpers assemble numbers byte by byte, so the result does not depend on the machine's
 * byte order.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace soundgen {
namespace {

// Low byte first: 0x1234 is stored as 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Does no bounds check; the caller must know that both bytes exist.
std::uint32_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return in[at] | (in[at + 1] << 8);
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return GetU16(in, at) | (GetU16(in, at + 2) << 16);
}

// The length test comes first, so a file too short for the tag gives false and is not read past
// its end.
bool TagAt(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    return at + 4 <= in.size() && std::memcmp(in.data() + at, tag, 4) == 0;
}

// Scaling by 32767 keeps both signs symmetric: 1 gives 32767, -1 gives -32767, and 0.5 gives 16384
// after rounding.
std::int16_t Quantize(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

// Rejects no channels, more than two, or unequal lengths with std::invalid_argument, since the
// interleaving below reads every channel at each frame. Empty channels give a valid file with a
// header alone.
std::vector<std::uint8_t> WavFile::Encode(const std::vector<Signal>& channels) {
    if (channels.empty() || channels.size() > 2)
        throw std::invalid_argument("a WAV file needs 1 or 2 channels");
    const std::size_t frames = channels[0].size();
    for (const Signal& channel : channels)
        if (channel.size() != frames) throw std::invalid_argument("WAV channels differ in length");
    const auto channelCount = static_cast<std::uint32_t>(channels.size());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channelCount * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, channelCount);
    PutU32(out, kSampleRate);
    // Bytes per second, 176400 for stereo; the next field is bytes per frame, 4 for stereo.
    PutU32(out, kSampleRate * channelCount * 2);
    PutU16(out, channelCount * 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::size_t frame = 0; frame < frames; ++frame)
        for (const Signal& channel : channels)
            PutU16(out, static_cast<std::uint16_t>(Quantize(channel[frame])));
    return out;
}

void WavFile::Write(const std::string& path, const std::vector<Signal>& channels) {
    // Encoding comes before opening, so rejected channels leave an existing file untouched.
    const std::vector<std::uint8_t> bytes = Encode(channels);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot open " + path + " for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

WavContents WavFile::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    // Decode knows nothing of the path, so its message is rethrown with the path in front.
    try {
        return Decode(bytes);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

WavContents WavFile::Decode(const std::vector<std::uint8_t>& bytes) {
    if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE"))
        throw std::runtime_error("not a RIFF WAVE file");
    WavContents contents;
    int channelCount = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = GetU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Comparing with the bytes left avoids an overflowing sum. The loop condition guarantees
        // that body is within the file, so the subtraction cannot wrap.
        if (size > bytes.size() - body) throw std::runtime_error("chunk runs past the end of the file");
        if (TagAt(bytes, at, "fmt ")) {
            if (size < 16 || GetU16(bytes, body) != 1) throw std::runtime_error("not PCM audio");
            channelCount = static_cast<int>(GetU16(bytes, body + 2));
            contents.sampleRate = static_cast<int>(GetU32(bytes, body + 4));
            contents.bitsPerSample = static_cast<int>(GetU16(bytes, body + 14));
            if (contents.bitsPerSample != 16 || channelCount < 1 || channelCount > 2)
                throw std::runtime_error("only 16-bit mono or stereo PCM is supported");
        } else if (TagAt(bytes, at, "data")) {
            // A count of 0 means that no format chunk has been seen, and without one the frame
            // size is unknown.
            if (channelCount == 0) throw std::runtime_error("data chunk before the format chunk");
            // The division drops an incomplete last frame.
            const std::size_t frames = size / (2 * channelCount);
            contents.channels.assign(channelCount, Signal(frames));
            for (std::size_t frame = 0; frame < frames; ++frame)
                for (int c = 0; c < channelCount; ++c) {
                    // The cast to a signed 16-bit value restores the sign: 0xFFFF becomes -1.
                    const auto raw =
                        static_cast<std::int16_t>(GetU16(bytes, body + (frame * channelCount + c) * 2));
                    contents.channels[c][frame] = raw / 32767.0f;
                }
            return contents;
        }
        // Chunks start on even offsets, so an odd size is followed by a padding byte: a body at 44
        // with size 5 puts the next chunk at 50. Unknown chunks are skipped this way.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("no audio data in the file");
}

}  // namespace soundgen
