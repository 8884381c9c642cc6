/*
 * Converts between the text index of an atlas and its lookup tables. Reading goes line by line:
 * sprites enter the index at once, while frames are first gathered by list and number and become
 * plain vectors only after the last line, when holes can be seen. Faults are added to the caller's
 * list and do not stop the reading. Writing produces the same line forms, so its output can be
 * parsed again.
 */
#include "engine/AtlasIndex.hpp"

#include <sstream>

namespace engine {

namespace {

// Leaves the stream just after the pivot, where a frame line may still carry a sprite name.
bool readRegion(std::istringstream& in, SpriteRegion& r) {
    in >> r.x >> r.y >> r.w >> r.h >> r.pivotX >> r.pivotY;
    // A line that is too short fails here too, as a missing number fails the stream. Zero sizes
    // pass, being empty regions, and pivots may be negative.
    return !in.fail() && r.x >= 0 && r.y >= 0 && r.w >= 0 && r.h >= 0;
}

void writeRegion(std::ostringstream& out, const SpriteRegion& r) {
    out << ' ' << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << ' ' << r.pivotX << ' '
        << r.pivotY;
    if (!r.name.empty()) out << ' ' << r.name;
    out << '\n';
}

}  // namespace

AtlasIndex AtlasIndex::parse(std::string_view text, std::string_view sourceName,
                             std::vector<std::string>& errors) {
    AtlasIndex index;
    // Keyed by frame number, so a list's lines may come in any order; a number given twice keeps
    // the later region.
    std::map<std::string, std::map<int, SpriteRegion>> frames;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        errors.push_back(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + what);
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        // The comment is cut off before any word is read, so a line holding nothing else counts as
        // blank but still counts for the line numbers.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind)) continue;
        if (kind == "image") {
            in >> index.image;
        } else if (kind == "sprite") {
            std::string name;
            SpriteRegion r;
            if (!(in >> name) || !readRegion(in, r)) {
                fail("bad sprite entry");
                continue;
            }
            r.name = name;
            index.sprites[name] = r;
        } else if (kind == "frame") {
            std::string name;
            int i = -1;
            SpriteRegion r;
            if (!(in >> name >> i) || i < 0 || !readRegion(in, r)) {
                fail("bad frame entry");
                continue;
            }
            in >> r.name;  // optional
            frames[name][i] = r;
        } else {
            fail("unknown entry '" + kind + "'");
        }
    }
    for (auto& [name, byIndex] : frames) {
        std::vector<SpriteRegion> list;
        for (auto& [i, r] : byIndex) {
            // Numbers arrive in rising order, so the first one that differs from the length so far
            // marks a hole. With frames 0, 1 and 3 the length is 2 at frame 3: frame 2 is reported
            // and the list keeps 0 and 1.
            if (i != static_cast<int>(list.size())) {
                errors.push_back(std::string(sourceName) + ": frame list " + name +
                                 " misses frame " + std::to_string(list.size()));
                break;
            }
            list.push_back(r);
        }
        index.frameLists[name] = std::move(list);
    }
    return index;
}

// Entries come out in the order of the maps, sorted by name, not in the order they were read;
// comments are not kept.
std::string AtlasIndex::serialize() const {
    std::ostringstream out;
    out << "image " << image << '\n';
    for (const auto& [name, r] : sprites) {
        SpriteRegion unnamed = r;  // a sprite's name is already the entry's key
        unnamed.name.clear();
        out << "sprite " << name;
        writeRegion(out, unnamed);
    }
    for (const auto& [name, list] : frameLists) {
        for (size_t i = 0; i < list.size(); ++i) {
            out << "frame " << name << ' ' << i;
            writeRegion(out, list[i]);
        }
    }
    return out.str();
}

}  // namespace engine
