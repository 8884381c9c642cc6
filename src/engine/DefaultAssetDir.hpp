#pragma once
#include <filesystem>

namespace engine {

// The folder the running program's file is in; empty when the system cannot
// tell. Symbolic links to the program are resolved.
std::filesystem::path executableDir();

// Where the game's resources are when the command line does not say, found
// from the program's own folder so that a moved install or build tree still
// works: the installed layout (<prefix>/bin/quorvex reads <prefix>/share/quorvex)
// if that folder exists, else the build tree's (<build>/quorvex reads
// <build>/assets) if that one does, else the installed layout's place.
std::filesystem::path defaultAssetDir(const std::filesystem::path& exeDir = executableDir());

}  // namespace engine
