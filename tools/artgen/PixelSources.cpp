/*
 * Reads text pixel grids and turns them into images on demand. get() looks up a grid in the result
 * of file(), which loads and parses a file at its first use and afterwards answers from a cache.
 */
#include "artgen/PixelSources.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace artgen {

PixelSources::PixelSources(std::filesystem::path root) : root_(std::move(root)) {}

// Collects rows under the current grid name and builds the image once the grid ends. sourceName
// only serves the error messages.
std::map<std::string, Image, std::less<>> PixelSources::parse(std::string_view text,
                                                              std::string_view sourceName) {
    std::map<std::string, Image, std::less<>> grids;
    std::string name;
    std::vector<std::string> rows;
    int lineNumber = 0, gridLine = 0;
    // Does nothing without an open grid, so repeated blank lines are harmless. The views point
    // into rows, so the image must be built before rows is cleared. Errors report the line of the
    // grid's "=" header.
    auto finish = [&] {
        if (name.empty()) return;
        std::vector<std::string_view> views(rows.begin(), rows.end());
        try {
            grids[name] = Image::fromRows(views);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(gridLine) +
                                     ": grid " + name + ": " + e.what());
        }
        name.clear();
        rows.clear();
    };
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Files are opened in binary mode, so Windows line ends arrive here and would otherwise
        // count as a pixel.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("#")) continue;
        if (line.starts_with("=")) {
            finish();
            std::istringstream words(line.substr(1));
            words >> name;
            gridLine = lineNumber;
            if (name.empty() || grids.contains(name)) {
                throw std::runtime_error(std::string(sourceName) + ":" +
                                         std::to_string(lineNumber) +
                                         ": missing or repeated grid name");
            }
        } else if (line.find_first_not_of(' ') == std::string::npos) {
            finish();
        } else if (!name.empty()) {
            rows.push_back(line);
        } else {
            throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineNumber) +
                                     ": pixel row outside a grid");
        }
    }
    // The last grid may have no line after it to close it.
    finish();
    return grids;
}

const std::map<std::string, Image, std::less<>>& PixelSources::file(std::string_view file) {
    auto it = files_.find(file);
    if (it != files_.end()) return it->second;
    const auto path = root_ / std::string(file);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read pixel source " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    // Stored only after parsing succeeds, so a faulty file is not cached. Map nodes do not move,
    // so references handed out earlier stay valid when more files are loaded.
    return files_.emplace(std::string(file), parse(text.str(), path.string())).first->second;
}

const Image& PixelSources::get(std::string_view fileName, std::string_view name) {
    const auto& grids = file(fileName);
    auto it = grids.find(name);
    if (it == grids.end()) {
        throw std::runtime_error("pixel source " + std::string(fileName) + " has no grid " +
                                 std::string(name));
    }
    return it->second;
}

}  // namespace artgen
