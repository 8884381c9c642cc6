#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace soundgen {

// Ogg Vorbis, mono at kSampleRate: the long clips (the music) ship compressed,
// a tenth of their PCM size. `quality` is Vorbis's own VBR scale, -0.1..1.
// Returns false when the file cannot be written.
bool writeOgg(const std::filesystem::path& path, const std::vector<double>& samples, float quality);

// Decodes a mono Ogg Vorbis file (any the encoder above writes); empty for
// anything else.
std::optional<std::vector<double>> readOgg(const std::filesystem::path& path);

}  // namespace soundgen
