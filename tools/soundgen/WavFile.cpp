/*
 * Converts between sample vectors and 16-bit mono WAV files with a fixed 44-byte header. The
 * writer emits header fields strictly in file order through two little-endian helpers, and the
 * reader picks them up again at fixed offsets, so a change to the layout must be made on both
 * sides.
 */
#include "soundgen/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>

#include "soundgen/Patch.hpp"

namespace soundgen {

namespace {

// Shifting out the low byte first gives little-endian output whatever the host's byte order.
void put32(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(bytes, 4);
}

void put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {char(v), char(v >> 8)};
    out.write(bytes, 2);
}

}  // namespace

bool writeWav(const std::filesystem::path& path, const std::vector<double>& samples) {
    constexpr uint16_t kBits = 16;
    constexpr uint16_t kBlockBytes = kBits / 8;  // mono
    const auto dataBytes = static_cast<uint32_t>(samples.size() * kBlockBytes);
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);  // size of the PCM format block
    put16(out, 1);   // PCM
    put16(out, 1);   // channels
    put32(out, kSampleRate);
    put32(out, kSampleRate * kBlockBytes);
    put16(out, kBlockBytes);
    put16(out, kBits);
    out.write("data", 4);
    put32(out, dataBytes);
    for (double s : samples) {
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        put16(out, static_cast<uint16_t>(v));
    }
    return static_cast<bool>(out);
}

std::optional<std::vector<double>> readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto u16 = [&](size_t at) {
        // Without the uint8_t casts, a signed char such as 0xFF would sign-extend and overwrite
        // the high byte.
        return static_cast<uint16_t>(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
    };
    const auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    constexpr size_t kHeader = 44;
    // The size test comes first so that the fixed offsets below stay in bounds; an unopened file
    // gives no bytes and fails here.
    if (bytes.size() < kHeader || std::string_view(bytes.data(), 4) != "RIFF" ||
        std::string_view(bytes.data() + 8, 8) != "WAVEfmt " || u16(20) != 1 || u16(22) != 1 ||
        u16(34) != 16 || std::string_view(bytes.data() + 36, 4) != "data") {
        return std::nullopt;
    }
    // A truncated file yields the samples present: 100 bytes declared but 51 there gives 25, the
    // odd byte dropped.
    const size_t count = std::min<size_t>(u32(40), bytes.size() - kHeader) / 2;
    std::vector<double> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(u16(kHeader + 2 * i)) / 32767.0;
    }
    return samples;
}

}  // namespace soundgen
