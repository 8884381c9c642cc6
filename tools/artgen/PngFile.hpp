#pragma once
#include <filesystem>

#include "artgen/Image.hpp"

namespace artgen {

// Writes an RGBA PNG; throws on failure. Shared by the atlases and the
// contact sheets.
void writePng(const std::filesystem::path& path, const Image& image);

}  // namespace artgen
