/*
 * Compiles a room's character grids into named cells and writes the result as level XML. Compiler
 * checks the legend, translates the grids cell by cell, checks doors, paths and connections, and
 * fills the remaining backdrop last. The first mistake found ends the work with a SourceError that
 * names the file and line, so no partial level is returned. toLevelXml does no checking of its own
 * and writes what it is given.
 */
#include "levels/CompiledLevel.hpp"

#include <pugixml.hpp>
#include <sstream>

#include "levels/AutoTile.hpp"
#include "levels/Backdrop.hpp"
#include "levels/Legend.hpp"
#include "rooms/TileVocabulary.hpp"

namespace levels {

namespace {

constexpr char EMPTY = '.';
constexpr char WALL = '#';
constexpr int DOOR_COLLIDER_CELLS = 2;

// The name part of a layer-text entry: without trailing '+' and '*'.
std::string entryName(const std::string& entry) {
    // The order matters: '+' is taken off before '*', so "name*+" becomes "name", while "name+*"
    // would keep its '+'.
    std::string name = entry;
    while (!name.empty() && name.back() == '+') name.pop_back();
    while (!name.empty() && name.back() == '*') name.pop_back();
    return name;
}

// Serves one compilation: run moves the result out, so it must not be called twice on the same
// object.
class Compiler {
public:
    explicit Compiler(const RoomSource& source) : src_(source) {}

    CompiledLevel run() {
        out_.difficulty1 = src_.difficulty1;
        out_.difficulty2 = src_.difficulty2;
        out_.theme = src_.theme;
        // Done before the cells, so a bad legend entry is reported at its own line even if no cell
        // uses it.
        checkLegendLines();
        for (int y = 0; y < ROOM_H; ++y) {
            for (int x = 0; x < ROOM_W; ++x) {
                tileCell(x, y);
                activeCell(x, y);
                flagCell(x, y);
                if (src_.back.present()) backCell(x, y);
            }
        }
        // Doors are recognised by their compiled names, so this has to wait until the tile layer
        // is complete.
        checkDoors();
        checkPaths();
        checkConns();
        // Runs after backCell because it leaves cells that already have a name to the room's own
        // drawing. Plain walls get no backdrop behind them unless they carry the 'H' flag.
        Backdrop::fill(
            out_.back, src_.theme, src_.name,
            [&](int x, int y) { return !(isWall(x, y) && src_.flags.at(x, y) != 'H'); },
            [&](int x, int y) {
                return x >= 0 && y >= 0 && x < ROOM_W && y < ROOM_H && !isWall(x, y);
            });
        out_.paths = src_.paths;
        out_.conns = src_.conns;
        return std::move(out_);
    }

private:
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw SourceError(src_.file.string() + ":" + std::to_string(line) + ": " + what);
    }
    // Grid rows keep their source line numbers, so the message points at the row as well as the
    // cell.
    [[noreturn]] void failCell(const CharGrid& g, const char* grid, int x, int y,
                               const std::string& what) const {
        fail(g.lines[y], std::string(grid) + " cell (" + std::to_string(x) + "," +
                             std::to_string(y) + "): " + what);
    }

    bool isWall(int x, int y) const {
        // Outside counts as wall, as AutoTile requires, so walls along the room's edge get pieces
        // that join outwards.
        if (x < 0 || y < 0 || x >= ROOM_W || y >= ROOM_H) return true;
        return src_.tiles.at(x, y) == WALL;
    }

    void checkLegendLines() const {
        for (const auto& [c, entry] : src_.legend) {
            const std::string name = entryName(entry);
            const auto* kind = quorvex::TileVocabulary::find(name);
            // Backdrop names are accepted without a vocabulary entry. Any other name must be in
            // the vocabulary and must not be a marker, since markers are written through the flags
            // grid.
            const bool backPiece =
                name == "wielder" || name.rfind("back_", 0) == 0 || name.rfind("b2_", 0) == 0;
            if ((kind == nullptr || kind->isMarker()) && !backPiece)
                fail(src_.legendLine.at(c), "legend '" + std::string(1, c) + "': '" + name +
                                                "' is not a tile name of the vocabulary");
        }
    }

    // The layer takes part in the lookup along with the character and the room's legend. A
    // character without an entry stops the compilation.
    std::string resolve(const CharGrid& g, const char* grid, Layer layer, int x, int y) const {
        const char c = g.at(x, y);
        const auto entry = Legend::lookup(layer, c, src_.legend);
        if (!entry) failCell(g, grid, x, y, "no legend for '" + std::string(1, c) + "'");
        return *entry;
    }

    void tileCell(int x, int y) {
        const char c = src_.tiles.at(x, y);
        if (c == EMPTY) return;
        // A '#' becomes the number of its wall piece as text; any other character becomes its
        // legend entry.
        out_.tiles[CompiledLevel::index(x, y)] =
            c == WALL
                ? std::to_string(AutoTile::piece(x, y, [&](int a, int b) { return isWall(a, b); }))
                : resolve(src_.tiles, "tiles", Layer::TILES, x, y);
    }

    void activeCell(int x, int y) {
        if (src_.active.at(x, y) == EMPTY) return;
        out_.active[CompiledLevel::index(x, y)] =
            resolve(src_.active, "active", Layer::ACTIVE, x, y);
    }

    // Group and hard flags apply to something in the same cell, so they are refused where there is
    // nothing to mark. 'X' stands alone and needs no object.
    void flagCell(int x, int y) {
        std::string& cell = out_.flags[CompiledLevel::index(x, y)];
        switch (src_.flags.at(x, y)) {
            case EMPTY:
                return;
            case 'X':
                cell = "exit";
                return;
            case '1':
            case '2':
            case '3': {
                // The digit is kept as a character, so '2' gives "group2".
                cell = std::string("group") + src_.flags.at(x, y);
                if (src_.active.at(x, y) == EMPTY)
                    failCell(src_.flags, "flags", x, y, "group marker on an empty active cell");
                return;
            }
            case 'H': {
                cell = "flag_hard";
                // Either layer will do here, unlike the group markers, which need an active
                // object.
                if (src_.active.at(x, y) == EMPTY && src_.tiles.at(x, y) == EMPTY)
                    failCell(src_.flags, "flags", x, y,
                             "'H' on a cell with neither a tile nor an active object");
                return;
            }
            default:
                failCell(
                    src_.flags, "flags", x, y,
                    "unknown flag '" + std::string(1, src_.flags.at(x, y)) + "' (use . X H 1 2 3)");
        }
    }

    // The room's own legend comes first, so it can redefine a letter or digit. After that 'a' to
    // 'l' are pieces 1 to 12 and '1' to '8' are decals; 'c' gives "back_3", or "b2_3" in theme 2.
    // Only what is left goes to the general lookup.
    void backCell(int x, int y) {
        const char c = src_.back.at(x, y);
        if (c == EMPTY) return;
        std::string& cell = out_.back[CompiledLevel::index(x, y)];
        if (src_.legend.count(c) != 0) {
            cell = src_.legend.at(c);
        } else if (c >= 'a' && c < 'a' + Backdrop::PIECE_COUNT) {
            cell = Backdrop::pieceName(src_.theme, 1 + (c - 'a'));
        } else if (c >= '1' && c < '1' + Backdrop::STAMP_COUNT) {
            if (src_.theme != 2) failCell(src_.back, "back", x, y, "decals exist only in theme 2");
            cell = Backdrop::stampName(1 + (c - '1'));
        } else {
            cell = resolve(src_.back, "back", Layer::BACK, x, y);
        }
    }

    // The reader makes a door three cells tall; anything in the two cells
    // below would replace its colliders.
    void checkDoors() const {
        for (int y = 0; y < ROOM_H; ++y)
            for (int x = 0; x < ROOM_W; ++x) {
                // Comparing the name without its suffixes finds a door under whatever character
                // the legend gives it.
                if (entryName(out_.tiles[CompiledLevel::index(x, y)]) != "tile_door") continue;
                // Tested before the loop below, which would otherwise read past the last row.
                if (y + DOOR_COLLIDER_CELLS >= ROOM_H)
                    failCell(src_.tiles, "tiles", x, y, "a door needs two rows below it");
                for (int d = 1; d <= DOOR_COLLIDER_CELLS; ++d)
                    if (src_.tiles.at(x, y + d) != EMPTY)
                        failCell(src_.tiles, "tiles", x, y + d,
                                 "the two cells below a door must stay '.'");
            }
    }

    // A path moves the active object at its owner cell, so an empty cell there is an error at the
    // path's own line.
    void checkPaths() const {
        for (const SourcePath& p : src_.paths)
            if (src_.active.at(p.owner.x, p.owner.y) == EMPTY)
                fail(p.line, "path owner (" + std::to_string(p.owner.x) + "," +
                                 std::to_string(p.owner.y) + ") is an empty active cell");
    }

    // Both ends must be objects of the tile layer: CellMap looks up a warp's partner there and not
    // in the active layer.
    void checkConns() const {
        for (const SourceConn& c : src_.conns)
            for (const GridPoint p : {c.a, c.b})
                if (src_.tiles.at(p.x, p.y) == EMPTY || src_.tiles.at(p.x, p.y) == WALL)
                    fail(c.line, "conn end (" + std::to_string(p.x) + "," + std::to_string(p.y) +
                                     ") is not an object of the tile layer");
    }

    // Held by reference, so the source must outlive the compiler; compileLevel keeps both within
    // one expression.
    const RoomSource& src_;
    CompiledLevel out_;
};

// Run-length layer text: "name:count" for repeats, "-" for empty cells.
std::string layerText(const CompiledLevel::Layer& layer) {
    // Two empty cells followed by one "5" give "-:2,5". Runs follow the layer's storage order and
    // do not stop at row ends; a single cell gets no count.
    std::ostringstream out;
    bool first = true;
    for (std::size_t i = 0; i < layer.size();) {
        std::size_t run = 1;
        while (i + run < layer.size() && layer[i + run] == layer[i]) ++run;
        out << (first ? "" : ",") << (layer[i].empty() ? "-" : layer[i]);
        if (run > 1) out << ':' << run;
        first = false;
        i += run;
    }
    return out.str();
}

// Points (3,4) and (7,4) give "[3,4]>[7,4]"; an empty list gives an empty string.
std::string pointsText(const std::vector<GridPoint>& points) {
    std::string s;
    for (const GridPoint p : points)
        s += (s.empty() ? "[" : ">[") + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
    return s;
}

}  // namespace

CompiledLevel compileLevel(const RoomSource& source) { return Compiler(source).run(); }

std::string toLevelXml(const CompiledLevel& level) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("level");
    root.append_attribute("w") = ROOM_W;
    root.append_attribute("h") = ROOM_H;
    root.append_attribute("d1") = level.difficulty1;
    root.append_attribute("d2") = level.difficulty2;
    // The element's name carries the theme: "b2" for theme 2 and "b" for any other.
    root.append_child(level.theme == 2 ? "b2" : "b").text() = layerText(level.back).c_str();
    root.append_child("t").text() = layerText(level.tiles).c_str();
    root.append_child("a").text() = layerText(level.active).c_str();
    root.append_child("f").text() = layerText(level.flags).c_str();
    for (const SourcePath& p : level.paths) {
        pugi::xml_node n = root.append_child("path");
        n.append_attribute("x") = p.owner.x;
        n.append_attribute("y") = p.owner.y;
        // pugixml copies the text it is given, so the temporary string may end with the statement.
        n.append_attribute("pts") = pointsText(p.points).c_str();
    }
    for (const SourceConn& c : level.conns) {
        pugi::xml_node n = root.append_child("conn");
        // The order of the two ends is kept: a becomes sx and sy, b becomes mx and my.
        n.append_attribute("sx") = c.a.x;
        n.append_attribute("sy") = c.a.y;
        n.append_attribute("mx") = c.b.x;
        n.append_attribute("my") = c.b.y;
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

}  // namespace levels
