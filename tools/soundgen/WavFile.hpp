#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace soundgen {

// Writes 16-bit mono PCM at kSampleRate; samples are clamped to -1..1.
// Returns false when the file cannot be written.
bool writeWav(const std::filesystem::path& path, const std::vector<double>& samples);

// Reads back what writeWav writes (16-bit mono PCM); empty for anything else.
std::optional<std::vector<double>> readWav(const std::filesystem::path& path);

}  // namespace soundgen
