#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "TempDir.hpp"
#include "engine/App.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/Templates.hpp"
#include "rooms/RoomData.hpp"

namespace quorvex::test {

// A cell of a layer text under construction.
struct Placed {
    int column;
    int row;
    std::string entry;
};

// Layer text that puts each entry at its cell of a `width`-column grid and
// leaves the cells between them empty ("-:n").
inline std::string layerText(std::vector<Placed> cells, int width = 14) {
    std::sort(cells.begin(), cells.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    });
    std::string text;
    int next = 0;
    for (const Placed& p : cells) {
        const int index = p.row * width + p.column;
        if (!text.empty()) text += ",";
        if (index > next) text += "-:" + std::to_string(index - next) + ",";
        text += p.entry;
        next = index + 1;
    }
    return text;
}

// A "level" element with the given children.
inline std::string levelXml(const std::string& children, int w = 14, int h = 32, int d1 = 3,
                            int d2 = 3) {
    return "<?xml version=\"1.0\"?>\n<level w=\"" + std::to_string(w) + "\" h=\"" +
           std::to_string(h) + "\" d1=\"" + std::to_string(d1) + "\" d2=\"" + std::to_string(d2) +
           "\">" + children + "</level>\n";
}

inline std::string element(const std::string& name, const std::string& text) {
    return "<" + name + ">" + text + "</" + name + ">";
}

// Level files in a temporary asset root of their own; the engine is reset
// before and after, so tests that register templates do not leak them.
class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::resetForTests();
        std::filesystem::create_directories(root_ / "levels");
        engine::Resources::setRoot(root_);
    }
    void TearDown() override { engine::App::resetForTests(); }

    void write(const std::string& name, const std::string& xml) const {
        std::ofstream(root_ / "levels" / ("room_" + name + ".xml"), std::ios::binary) << xml;
    }
    RoomData read(const std::string& name, const std::string& xml) const {
        write(name, xml);
        return RoomData::create(name);
    }
    // Reads a 14 x 32 layout made of the given children.
    RoomData readLevel(const std::string& children) const {
        return read("test", levelXml(children));
    }

    const testing_support::TempDir temp_{"quorvex-rooms"};
    const std::filesystem::path root_ = temp_.path();
};

}  // namespace quorvex::test
