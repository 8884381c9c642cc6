/*
 * Turns one level file into tile grids, exits, difficulties and a theme, logging what it can't
 * use. init leads to readLevelXml, which checks the grid size and then handles the child elements
 * in document order: layer texts are split into entries and stored cell by cell, while markers,
 * paths and connections change tiles that are already stored. Only then do copyGroupPaths and
 * markSolidTiles run, because they need the finished layers. A problem that stops the reading is
 * kept in failure; the others are only reported and the rest of the layout is still read.
 */
#include "rooms/RoomData.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <pugixml.hpp>

#include "engine/Log.hpp"
#include "engine/Quoted.hpp"
#include "engine/Resources.hpp"
#include "engine/Templates.hpp"
#include "engine/Text.hpp"
#include "rooms/TileVocabulary.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {

constexpr std::int32_t DEGREES_PER_STAR = 90;
constexpr std::int32_t MAX_STARS = 4;  // a full turn; more lies outside the format
constexpr std::int32_t DOOR_COLLIDER_CELLS = 2;
constexpr std::int32_t GROUP_COUNT = 3;
constexpr std::int32_t QUARTER_TURNS = 4;

// Numbers in a level file may stand between blanks.
std::optional<std::int32_t> parseInt(std::string_view text) {
    return engine::parseNumber<std::int32_t>(engine::trim(text));
}

// Outside text in a log line: quoted, escaped and cut short.
std::string inQuotes(std::string_view s) { return engine::quoted(s); }

std::string cell(std::int32_t column, std::int32_t row) {
    return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

// Rotation from the stars of an entry. The format counts quarter turns the
// other way round from the engine's rotation about depth, so one and three
// quarters change sign; a half and a full turn read the same either way.
std::int32_t rotationFromStars(std::int64_t stars) {
    // Beyond a full turn (already reported) only the last part of a turn counts.
    if (stars > MAX_STARS) stars %= QUARTER_TURNS;
    // One star gives 90 and so -90, three give 270 and so 90. Six stars were cut to 6 % 4 = 2 and
    // give 180, while four stay a full 360.
    const auto degrees = static_cast<std::int32_t>(stars) * DEGREES_PER_STAR;
    if (degrees == 90) return -90;
    if (degrees == 270) return 90;
    return degrees;
}

// One entry of a layer text: a name, then stars, then plus signs, then an
// optional ":count".
struct LayerEntry {
    std::string_view name;
    std::int64_t count = 1;
    bool countIsValid = true;
    std::int64_t stars = 0;
    bool mirrored = false;
};

// Works from the back of the text: the count goes first, then plus signs, then stars. "door*+:3"
// gives the name "door", one star, mirrored, three times. In "door+*" the plus sign is not last
// when pluses are stripped, so it stays in the name. The name is a view into the given text and
// must not outlive it.
LayerEntry parseEntry(std::string_view text) {
    LayerEntry entry;
    entry.name = text;
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        entry.name = text.substr(0, colon);
        const auto repeat = parseInt(text.substr(colon + 1));
        // Zero is a valid count and covers no cell. A negative or unreadable one leaves the
        // default of 1 in place.
        entry.countIsValid = repeat && *repeat >= 0;
        if (entry.countIsValid) entry.count = *repeat;
    }
    while (!entry.name.empty() && entry.name.back() == '+') {
        entry.mirrored = true;
        entry.name.remove_suffix(1);
    }
    while (!entry.name.empty() && entry.name.back() == '*') {
        ++entry.stars;
        entry.name.remove_suffix(1);
    }
    return entry;
}

using Effect = TileKind::Effect;

}  // namespace

// Hands back an object even when the file can't be read; the caller learns of that from failure or
// playProblem.
RoomData RoomData::create(std::string_view name) {
    RoomData data;
    data.init(name);
    return data;
}

void RoomData::init(std::string_view levelName) {
    // The bare name is kept for lookups; the prefixed path goes to source_ and appears in log
    // lines.
    roomName = levelName;
    readLevelXml(std::string(LEVEL_PATH_PREFIX) + std::string(levelName));
}

void RoomData::report(std::string_view problem) const {
    engine::Log::write(source_ + ": " + std::string(problem));
}

// Logs at once as well as storing the text, which is why RoomCatalogue::readList stays silent
// about layouts with a failure.
void RoomData::fail(std::string_view problem) {
    failure = problem;
    report(problem);
}

std::optional<std::string> RoomData::playProblem(bool needsCharacter) const {
    const auto problem = [&](const std::string& what) {
        return std::optional<std::string>(source_ + ": " + what);
    };
    // Comes first because a failed read may have stopped before the size or the exits were known,
    // and the later checks would then name the wrong cause.
    if (!failure.empty()) return problem(failure);
    // The reader accepts smaller grids, but a room in play must have the full size.
    if (w != WorldUnits::ROOM_WIDTH_IN_TILES || h != WorldUnits::ROOM_HEIGHT_IN_TILES)
        return problem("is " + std::to_string(w) + " x " + std::to_string(h) + ", not a room's " +
                       std::to_string(WorldUnits::ROOM_WIDTH_IN_TILES) + " x " +
                       std::to_string(WorldUnits::ROOM_HEIGHT_IN_TILES));
    if (exits.empty()) return problem("has no exit");
    if (needsCharacter) {
        // Tiles carry the stored name from the vocabulary, not the word in the file, so that is
        // what the cells are compared with. The vocabulary must have a "character" entry, as the
        // result is used without a null check.
        const std::string_view spawn = TileVocabulary::find("character")->storedName;
        for (std::int32_t row = 0; row < h; ++row) {
            for (std::int32_t column = 0; column < w; ++column) {
                const Tile* t = aGrid.at(column, row);
                if (t && t->tileName == spawn) return std::nullopt;
            }
        }
        return problem("has no \"character\" cell for the run to start from");
    }
    return std::nullopt;
}

// Tells the layers apart by the address of the grid. The flag layer has no grid, so null ends up
// as "f", and a "b2" layer is reported as "b".
std::string_view RoomData::layerNameOf(const TileGrid* grid) const {
    if (grid == &bGrid) return "b";
    if (grid == &tGrid) return "t";
    if (grid == &aGrid) return "a";
    return "f";
}

void RoomData::readLevelXml(std::string_view levelName) {
    source_ = levelName;
    std::string unread;
    auto text = engine::Resources::text(levelName, MAX_FILE_BYTES, unread);
    if (!text) {
        fail("level file " + unread);
        return;
    }
    // The text goes once it is parsed: the catalogue holds every layout for
    // the whole program.
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed) {
        fail(std::string("not readable as XML: ") + parsed.description() + " at offset " +
             std::to_string(parsed.offset));
        return;
    }
    // Searches the whole document, so the element may sit at any depth; the first one found is
    // used.
    const pugi::xml_node level =
        doc.find_node([](pugi::xml_node n) { return std::strcmp(n.name(), "level") == 0; });
    if (!level) {
        fail("no \"level\" element");
        return;
    }

    // pugixml gives an empty text for a missing attribute, so neither these lines nor the message
    // below need a separate test for it.
    const auto width = parseInt(level.attribute("w").value());
    const auto height = parseInt(level.attribute("h").value());
    if (!width || !height || *width < 1 || *height < 1 ||
        *width > WorldUnits::ROOM_WIDTH_IN_TILES || *height > WorldUnits::ROOM_HEIGHT_IN_TILES) {
        fail("grid size w " + inQuotes(level.attribute("w").value()) + ", h " +
             inQuotes(level.attribute("h").value()) + " is missing or beyond 1 to " +
             std::to_string(WorldUnits::ROOM_WIDTH_IN_TILES) + " by 1 to " +
             std::to_string(WorldUnits::ROOM_HEIGHT_IN_TILES) + "; nothing read");
        return;
    }
    w = *width;
    h = *height;
    // A difficulty may be left out (the default stands) but not misspelt.
    for (auto [name, field] : {std::pair{"d1", &difficulty1}, std::pair{"d2", &difficulty2}}) {
        const pugi::xml_attribute attribute = level.attribute(name);
        if (!attribute) continue;
        if (const auto value = parseInt(attribute.value())) {
            *field = *value;
        } else {
            report(std::string("attribute ") + name + " " + inQuotes(attribute.value()) +
                   " is not a whole number; default kept");
        }
    }
    // The grids must have their size before any child is read, since storing, bounds checks and
    // markers all go through them.
    bGrid = TileGrid(w, h);
    tGrid = TileGrid(w, h);
    aGrid = TileGrid(w, h);

    // Markers act on what is already stored, so document order matters. A
    // layout has one of each layer; a repeated one would build a second room
    // over the first.
    std::vector<std::string_view> layersRead;
    // "b" and "b2" fill the same grid and therefore share one key: whichever comes first is read
    // and sets the theme, and the other is reported under its own name.
    const auto firstOf = [&](std::string_view name, std::string_view layer) {
        if (std::find(layersRead.begin(), layersRead.end(), layer) == layersRead.end()) {
            layersRead.push_back(layer);
            return true;
        }
        report("second layer " + inQuotes(name) + " ignored");
        return false;
    };
    for (const pugi::xml_node child : level.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        const bool isLayer =
            name == "b" || name == "b2" || name == "t" || name == "a" || name == "f";
        if (isLayer && !firstOf(name, name == "b2" ? "b" : name)) continue;
        if (name == "b" || name == "b2") {
            readLayerXml(child.text().get(), &bGrid);
            theme = name == "b" ? 1 : 2;
        } else if (name == "t") {
            readLayerXml(child.text().get(), &tGrid);
        } else if (name == "a") {
            readLayerXml(child.text().get(), &aGrid);
        } else if (name == "f") {
            // Without a grid only markers have an effect. They look up tiles in the "a" and "t"
            // grids, so this layer has to follow those two in the file. For the same reason a path
            // must come after "a" and a connection after "t".
            readLayerXml(child.text().get(), nullptr);
        } else if (name == "path") {
            readPath(child.attribute("x").value(), child.attribute("y").value(),
                     child.attribute("pts").value());
        } else if (name == "conn") {
            readConnection(child.attribute("sx").value(), child.attribute("sy").value(),
                           child.attribute("mx").value(), child.attribute("my").value());
        }
    }
    // Waits until the loop is over because a group marker or the path of the leading block may
    // come late in the document.
    copyGroupPaths();
    markSolidTiles();
}

// Finds the tile that a path or connection element refers to. Here rows are written as positive
// numbers from the top, unlike a tile's gridY. Each way to fail is reported and gives null, so
// callers only need to test the pointer.
Tile* RoomData::linkedCell(std::string_view element, std::string_view x, std::string_view row,
                           const TileGrid& grid) const {
    const auto column = parseInt(x);
    const auto line = parseInt(row);
    const std::string where =
        inQuotes(element) + " cell (" + inQuotes(x) + ", " + inQuotes(row) + ")";
    if (!column || !line) {
        report(where + " is not a pair of whole numbers; ignored");
        return nullptr;
    }
    if (!grid.contains(*column, *line)) {
        report(where + " lies outside the grid; ignored");
        return nullptr;
    }
    Tile* tile = grid.at(*column, *line);
    if (!tile)
        report(where + " is an empty cell of layer " + inQuotes(layerNameOf(&grid)) + "; ignored");
    return tile;
}

void RoomData::readPath(std::string_view x, std::string_view row, std::string_view pts) {
    if (Tile* tile = linkedCell("path", x, row, aGrid)) processPathPoints(pts, *tile);
}

void RoomData::readConnection(std::string_view sx, std::string_view sy, std::string_view mx,
                              std::string_view my) {
    // Both ends are looked up before either is tested, so two bad ends give two messages.
    Tile* start = linkedCell("conn", sx, sy, tGrid);
    Tile* end = linkedCell("conn", mx, my, tGrid);
    if (!start || !end) return;
    // Both cells were checked, so the four numbers parse.
    const auto coordinate = [](std::string_view text) {
        return static_cast<float>(parseInt(text).value_or(0));
    };
    // Each end stores the cell of the other: a connection from (3, 5) to (10, 2) puts (10, 2) in
    // the start and (3, 5) in the end. A tile named by a second connection keeps only the later
    // partner.
    start->connection = {coordinate(mx), coordinate(my)};
    end->connection = {coordinate(sx), coordinate(sy)};
}

void RoomData::readLayerXml(std::string_view layerXml, TileGrid* tileGrid) {
    layerXml = engine::trim(layerXml);
    if (layerXml.empty()) return;
    const std::string layer = "layer " + inQuotes(layerNameOf(tileGrid));

    // Counts are 64 bits wide because one repeat count can be close to the 32-bit limit and is
    // added to the cells already passed.
    const std::int64_t cells = static_cast<std::int64_t>(w) * h;
    std::int64_t filled = 0;   // cells passed so far, in reading order
    std::int64_t dropped = 0;  // cells the text asks for beyond the grid
    std::size_t entryNumber = 0;
    // The comparison includes the end of the text, so a trailing comma yields one last empty
    // entry, which is reported too. After the final entry start lies one past the size and the
    // loop ends.
    for (std::size_t start = 0; start <= layerXml.size();) {
        std::size_t comma = layerXml.find(',', start);
        if (comma == std::string_view::npos) comma = layerXml.size();
        const std::string_view text = engine::trim(layerXml.substr(start, comma - start));
        start = comma + 1;
        ++entryNumber;
        // Messages are only put together for the rare entry that needs one.
        const auto problem = [&](const std::string& what) {
            report(layer + " entry " + std::to_string(entryNumber) + " " + what);
        };
        if (text.empty()) {
            problem("is empty; skipped");
            // An empty entry takes up no cell, so the entries after it are not shifted. One with
            // stars or a count but no name does pass over its cells.
            continue;
        }

        const LayerEntry entry = parseEntry(text);
        if (!entry.countIsValid) problem(inQuotes(text) + " has a bad repeat count; read as 1");
        if (entry.stars > MAX_STARS) problem(inQuotes(text) + " turns more than a full turn");
        const TileKind* kind = TileVocabulary::find(entry.name);
        const engine::ObjectTemplate* type =
            engine::Templates::find(kind ? kind->templateName : entry.name);
        // These checks only write to the log. An unknown name is still stored in a layer with a
        // grid, just without a template. Unknown names in the background layer, and wall pieces in
        // the "t" layer, are expected and pass without a message.
        if (entry.name.empty()) {
            problem(inQuotes(text) + " has no tile name; cells left empty");
        } else if (!tileGrid && !(kind && (kind->isMarker() || kind->effect == Effect::EMPTY))) {
            problem(inQuotes(entry.name) + " is not a marker; the flag layer ignores it");
        } else if (!kind && !type && tileGrid != &bGrid &&
                   !(tileGrid == &tGrid && TileVocabulary::isWallPiece(entry.name))) {
            problem(inQuotes(entry.name) + " names no known tile");
        }

        std::int64_t count = entry.count;
        // On a 4 x 3 grid with 10 cells passed, a count of 5 is cut to 2 and 3 are added to
        // dropped. Once the grid is full, later entries are dropped whole.
        if (filled + count > cells) {
            dropped += filled + count - cells;
            count = cells - filled;
        }
        const bool storesSomething =
            !entry.name.empty() && !(kind && kind->effect == Effect::EMPTY);
        for (std::int64_t i = 0; storesSomething && i < count; ++i) {
            // Left to right, then the next row down: y counts rows negatively.
            const auto column = static_cast<std::int32_t>((filled + i) % w);
            // At a width of 14, index 17 is column 3 with y = -1, which is row 1.
            const auto y = static_cast<std::int32_t>(-((filled + i) / w));
            store(kind, type, entry.name, column, y, rotationFromStars(entry.stars), entry.mirrored,
                  tileGrid);
        }
        // Also advances for entries that store nothing, which is how gaps in a layer are made.
        filled += count;
    }
    if (dropped > 0) {
        report(layer + " asks for " + std::to_string(dropped) + " cells more than the " +
               std::to_string(w) + " x " + std::to_string(h) + " grid; they are dropped");
    }
}

// Looks up the vocabulary entry and template for a single tile. readLayerXml does that once per
// entry and calls store directly, so a long repeat costs no further lookups.
void RoomData::storeTile(std::string_view tileName, std::int32_t x, std::int32_t y, std::int32_t r,
                         bool flippedX, TileGrid* tileGrid) {
    const TileKind* kind = TileVocabulary::find(tileName);
    store(kind, engine::Templates::find(kind ? kind->templateName : tileName), tileName, x, y, r,
          flippedX, tileGrid);
}

void RoomData::store(const TileKind* kind, const engine::ObjectTemplate* type,
                     std::string_view tileName, std::int32_t x, std::int32_t y, std::int32_t r,
                     bool flippedX, TileGrid* tileGrid) {
    // y is zero or negative while grids index rows from zero downwards, so grid accesses use row
    // and the tile itself gets y.
    const std::int32_t row = -y;
    const Effect effect = kind ? kind->effect : Effect::STORE;
    switch (effect) {
        case Effect::EMPTY:
            return;
        case Effect::EXIT:
            addExit(x, row);
            return;
        case Effect::FLAG_HARD:
            // A hard-only active tile takes the cell; the wall under it goes.
            if (Tile* active = aGrid.at(x, row)) {
                // The wall is only marked as lying under a hard tile here; its own hard flag is
                // set only when no active tile shares the cell.
                active->hard = true;
                if (Tile* wall = tGrid.at(x, row)) wall->isUnderHardTile = true;
            } else if (Tile* wall = tGrid.at(x, row)) {
                wall->hard = true;
            }
            return;
        case Effect::GROUP:
            // With no active tile in the cell the marker has no effect.
            if (Tile* active = aGrid.at(x, row)) active->group = kind->group;
            return;
        default:
            break;
    }
    // Must come after the switch: markers need no grid of their own, whereas anything else in the
    // flag layer ends here.
    if (!tileGrid) return;

    const std::string_view storedName = kind ? kind->storedName : tileName;
    auto tile = std::make_shared<Tile>();
    // A character is never mirrored, whatever the entry says. A name without a vocabulary entry
    // gets PLAIN_WALL, so it counts as wall in markSolidTiles.
    tile->setup(type, x, y, r, effect == Effect::CHARACTER ? false : flippedX, storedName,
                kind ? kind->variant : Tile::PLAIN_WALL);
    // Passes a copy of the pointer, as the tile may still be moved into a list below. Grid and
    // list then share one object, so path points added through the list also reach the tile in the
    // grid. A tile the grid refuses joins neither list.
    if (!tileGrid->set(x, row, tile)) return;

    if (effect == Effect::DOOR) {
        // The collider cells make the door three cells tall for the solid
        // marking; they keep the door's own position and are never built.
        for (std::int32_t below = 1; below <= DOOR_COLLIDER_CELLS; ++below) {
            // A door in row 5 gets colliders in rows 6 and 7. Being OBJECT rather than PLAIN_WALL,
            // they expose the wall tiles beside them.
            auto collider = std::make_shared<Tile>();
            collider->setup(nullptr, x, y, r, flippedX, TileVocabulary::DOOR_COLLIDER,
                            Tile::OBJECT);
            if (!tileGrid->set(x, row + below, std::move(collider))) {
                report("door at " + cell(x, row) + " has no room below for its collider cells");
                break;
            }
        }
    } else if (effect == Effect::SQUASH_BLOCK) {
        squashBlockTiles.push_back(std::move(tile));
    } else if (effect == Effect::SQUASH_LASER) {
        squashBlockLasers.push_back(std::move(tile));
    }
}

void RoomData::addExit(std::int32_t x, std::int32_t row) {
    if (x < 0 || x >= w || row < 0 || row >= h) {
        report("exit at " + cell(x, row) + " lies outside the grid; ignored");
        return;
    }
    // With h = 10, rows 0 to 5 count as upper and rows 6 to 9 as lower.
    const bool upper = row <= h / 2;
    // The bottom row is tested before the sides: column 2 there is BL and its other columns are
    // BR. Above it, column 0 is a left exit and every other column a right one.
    const PossibleExits exit = row == h - 1 ? (x == 2 ? PossibleExits::BL : PossibleExits::BR)
                               : x == 0     ? (upper ? PossibleExits::LT : PossibleExits::LB)
                                            : (upper ? PossibleExits::RT : PossibleExits::RB);
    // One neighbour is built per exit: a repeated one would build rooms
    // over each other.
    if (std::find(exits.begin(), exits.end(), exit) != exits.end()) {
        // Only the first repeat in a layout is logged, but each one is ignored.
        if (!exitRepeatReported_) report("exit at " + cell(x, row) + " repeats an exit; ignored");
        exitRepeatReported_ = true;
        return;
    }
    exits.push_back(exit);
}

// Reads points such as "[3,4]>[5,4]" one character at a time. Opening brackets and arrows are
// skipped, a comma closes x and a closing bracket closes y, so this text gives (3, 4) and (5, 4).
// Rows are positive here, and points are appended in the order they are written.
void RoomData::processPathPoints(std::string_view str, Tile& t) {
    const std::string where = "path of " + cell(t.gridX, -t.gridY);
    std::string buffer;
    bool sawComma = false;  // the pending point has its x
    std::int32_t x = 0;
    bool goodX = false;
    for (const char c : str) {
        if (c == '[' || c == '>') continue;
        if (c == ',') {
            const auto parsed = parseInt(buffer);
            goodX = parsed.has_value();
            x = parsed.value_or(0);
            sawComma = true;
            if (!goodX) report(where + ": x " + inQuotes(buffer) + " is not a whole number");
            buffer.clear();
        } else if (c == ']') {
            // The order of the tests matters: without a comma x holds nothing for this point, so
            // that case comes first. A bad x was already reported at its comma, so the later
            // branches test goodX and drop such a point without a second message.
            const auto y = parseInt(buffer);
            if (!sawComma) {
                report(where + ": point " + inQuotes(buffer) + " has no comma; skipped");
            } else if (!y) {
                // The grids of a layout have the same size, so tGrid can bound the path of an
                // active tile.
                report(where + ": y " + inQuotes(buffer) + " is not a whole number");
            } else if (goodX && !tGrid.contains(x, *y)) {
                report(where + ": point (" + std::to_string(x) + ", " + std::to_string(*y) +
                       ") lies outside the grid; skipped");
            } else if (goodX && t.pathPoints.size() >= MAX_PATH_POINTS) {
                report(where + ": more than " + std::to_string(MAX_PATH_POINTS) +
                       " points; the rest skipped");
                // Leaves the whole path, so nothing after this point is parsed or reported; the
                // points already added stay.
                return;
            } else if (goodX) {
                t.addPathPoint({static_cast<float>(x), static_cast<float>(*y)});
            }
            buffer.clear();
            sawComma = false;
        } else {
            buffer += c;
        }
    }
    if (sawComma || !engine::trim(buffer).empty()) {
        report(where + ": unfinished point at the end; skipped");
    }
}

void RoomData::copyGroupPaths() {
    for (std::int32_t g = 1; g <= GROUP_COUNT; ++g) {
        const auto inGroup = [g](const std::shared_ptr<Tile>& t) { return t->group == g; };
        // The leader is the first block of the group in the order of storing, so the group's path
        // should be written for that block.
        const auto leader = std::find_if(squashBlockTiles.begin(), squashBlockTiles.end(), inGroup);
        if (leader == squashBlockTiles.end()) {
            if (std::any_of(squashBlockLasers.begin(), squashBlockLasers.end(), inGroup)) {
                report("crushing laser of group " + std::to_string(g) +
                       " has no crushing block to follow");
            }
            continue;
        }
        const Tile& lead = **leader;
        const auto follow = [&](Tile& t) {
            const float dx = static_cast<float>(t.gridX - lead.gridX);
            // gridY is a negative row, so the subtraction is turned round to give a row distance.
            // A leader in column 2, row 3 and a follower in column 4, row 5 give dx = 2 and dy =
            // -3 + 5 = 2, and the point (6, 3) becomes (8, 5).
            const float dy = static_cast<float>(lead.gridY - t.gridY);
            for (const engine::Vec2 p : lead.pathPoints) t.addPathPoint({p.x + dx, p.y + dy});
        };
        // Starts behind the leader: following itself would append to the very list being walked.
        // Blocks before it are not in the group.
        for (auto it = std::next(leader); it != squashBlockTiles.end(); ++it) {
            if (inGroup(*it)) follow(**it);
        }
        for (const auto& laser : squashBlockLasers) {
            if (inGroup(laser)) follow(*laser);
        }
    }
}

// Marks each plain wall that has an empty cell or something other than plain wall directly above,
// below, left or right of it. Diagonals don't count: of a 3 x 3 block of walls standing in empty
// space, the eight outer tiles become solid and the middle one doesn't.
void RoomData::markSolidTiles() {
    constexpr std::int32_t NEIGHBOURS[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (std::int32_t row = 0; row < tGrid.height(); ++row) {
        for (std::int32_t column = 0; column < tGrid.width(); ++column) {
            Tile* tile = tGrid.at(column, row);
            if (!tile || tile->variant != Tile::PLAIN_WALL) continue;
            for (const auto& [dx, dy] : NEIGHBOURS) {
                // Beyond the edge counts as wall: a border tile is not exposed by it.
                if (!tGrid.contains(column + dx, row + dy)) continue;
                const Tile* next = tGrid.at(column + dx, row + dy);
                // Tests the variant, not the solid flag, so the result doesn't depend on the order
                // in which tiles are visited.
                if (!next || next->variant != Tile::PLAIN_WALL) {
                    tile->solid = true;
                    break;
                }
            }
        }
    }
}

// Gives the exit as it lies in a mirrored room: left and right swap while upper, lower and bottom
// stay. Flipping twice leads back to the same exit.
PossibleExits RoomData::getFlippedX(PossibleExits exit) {
    switch (exit) {
        case PossibleExits::LB:
            return PossibleExits::RB;
        case PossibleExits::RT:
            return PossibleExits::LT;
        case PossibleExits::RB:
            return PossibleExits::LB;
        case PossibleExits::BL:
            return PossibleExits::BR;
        case PossibleExits::BR:
            return PossibleExits::BL;
        default:
            return PossibleExits::RT;  // LT, and anything out of range
    }
}

}  // namespace quorvex
