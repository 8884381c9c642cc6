/*
 * Checks a finished room against the rules for its entrance, exits and objects, and gathers what
 * it finds as Problems. check tests the size first, then what holds for the layout as a whole,
 * then what depends on the version: once for normal and once more for hard if there is one.
 * checkObjects also records spawn_, which openingCells and checkReachable read, so it must run
 * before them. The runner model comes last, and only for a version whose entrance, edges and
 * landing space raised no problem.
 */
#include "levels/RoomRules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "levels/CellMap.hpp"
#include "levels/ObjectKind.hpp"
#include "rooms/TileVocabulary.hpp"

namespace levels {

namespace {

using quorvex::PossibleExits;

constexpr int MAX_DIFFICULTY = 9;
constexpr int UPPER_BAND = 11;  // rows 11-13, floor 14
constexpr int LOWER_BAND = 21;  // rows 21-23, floor 24
// Also the width in columns of the bottom and top openings, and the height of the entrance door.
constexpr int BAND_ROWS = 3;
constexpr int BOTTOM_LEFT_COLUMN = 1;    // columns 1-3
constexpr int BOTTOM_RIGHT_COLUMN = 10;  // columns 10-12
constexpr int TOP_COLUMN = 1;            // top entrance, columns 1-3
constexpr int MAX_EXITS = 3;

// The marker is the middle cell of the opening. Side openings are derived from it, and problems
// about an exit are reported there.
struct ExitShape {
    PossibleExits exit;
    const char* name;
    GridPoint marker;
};
// Besides following the enumeration, the entries must stay in pairs by direction, because
// directionOf halves the position: RT and RB are 2 and 3, and both give 1.
constexpr std::array<ExitShape, 6> EXITS = {{
    {PossibleExits::LT, "LT", {0, 12}},
    {PossibleExits::LB, "LB", {0, 22}},
    {PossibleExits::RT, "RT", {13, 12}},
    {PossibleExits::RB, "RB", {13, 22}},
    {PossibleExits::BL, "BL", {2, 31}},
    {PossibleExits::BR, "BR", {11, 31}},
}};

// EXITS is in the order of the enumeration.
const ExitShape& shapeOf(PossibleExits exit) { return EXITS.at(static_cast<std::size_t>(exit)); }

// Left, right, down: a room has at most one exit each way.
int directionOf(PossibleExits exit) { return static_cast<int>(exit) / 2; }

// A side opening is the marker's row and one row either way, so LT covers (0,11) to (0,13). A
// bottom opening lies in the last row and starts from its column constant, so BR covers columns 10
// to 12.
std::vector<GridPoint> openingOf(PossibleExits exit) {
    std::vector<GridPoint> cells;
    const GridPoint m = shapeOf(exit).marker;
    if (exit == PossibleExits::BL || exit == PossibleExits::BR) {
        const int first = exit == PossibleExits::BL ? BOTTOM_LEFT_COLUMN : BOTTOM_RIGHT_COLUMN;
        for (int x = first; x < first + BAND_ROWS; ++x) cells.push_back({x, ROOM_H - 1});
    } else {
        for (int y = m.y - 1; y <= m.y + 1; ++y) cells.push_back({m.x, y});
    }
    return cells;
}

std::string cellText(GridPoint p) {
    std::string text(1, '(');
    text.append(std::to_string(p.x)).append(",").append(std::to_string(p.y)).push_back(')');
    return text;
}

// Any other kind of cell counts as open, so a new Cell value that blocks the way has to be added
// here.
bool isOpen(Cell c) { return c != Cell::WALL && c != Cell::HAZARD && c != Cell::SPRING; }

}  // namespace

std::string Problem::text() const {
    std::string text = file + ": ";
    // With a cell the text reads "file: cell (3,7): message"; problems of the whole layout leave
    // the middle part out.
    if (cell) text.append("cell ").append(cellText(*cell)).append(": ");
    return text + message;
}

const char* RoomRules::exitName(PossibleExits exit) { return shapeOf(exit).name; }

// Reads the exits a room name promises, sorted for comparison. "LT_rb_bl" gives RB and BL. An
// empty optional means the name follows no such pattern and promises nothing, while an empty list
// means it has the prefix but names no exit.
std::optional<std::vector<PossibleExits>> RoomRules::exitsFromName(const std::string& name) {
    if (name.rfind("LT_", 0) != 0 && name.rfind("LB_", 0) != 0 && name.rfind("TL_", 0) != 0)
        return std::nullopt;
    std::vector<PossibleExits> exits;
    // Each accepted prefix is three characters long, so the rest starts at 3. Parts that match no
    // exit, such as a running number, are passed over.
    std::istringstream parts(name.substr(3));
    for (std::string part; std::getline(parts, part, '_');) {
        for (const ExitShape& s : EXITS) {
            std::string lower = s.name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](char c) { return char(c - 'A' + 'a'); });
            if (part == lower) exits.push_back(s.exit);
        }
    }
    std::sort(exits.begin(), exits.end());
    return exits;
}

RoomRules::RoomRules(const quorvex::RoomData& room, Entrance entrance, std::string file)
    : room_(room), entrance_(entrance), file_(std::move(file)) {}

void RoomRules::problem(std::optional<GridPoint> cell, std::string message) {
    problems_.push_back({file_, cell, std::move(message)});
}

std::vector<Problem> RoomRules::check() {
    checkSize();
    // The later checks walk the full ROOM_W by ROOM_H area, so a wrong size ends the run with this
    // problem alone.
    if (!problems_.empty()) return problems_;
    checkDifficulty();
    checkExits();
    // Has to come before the loop: a start room's character cell lies on the edge, and checkSealed
    // would report it as a gap if spawn_ were not set yet.
    checkObjects();
    for (const bool hard : {false, true}) {
        if (hard && !hasHardVersion()) break;
        // Only problems this version adds hold back the model. An earlier one, such as a wrong
        // difficulty, does not, and neither does a fault found in the normal version when hard is
        // checked.
        const std::size_t before = problems_.size();
        checkEntrance(hard);
        checkSealed(hard);
        checkLandingSpace(hard);
        // The model needs a sound room: an unsealed one would let it out anywhere.
        if (problems_.size() == before) checkReachable(hard);
    }
    return problems_;
}

void RoomRules::checkSize() {
    if (room_.w != ROOM_W || room_.h != ROOM_H || room_.tGrid.width() != ROOM_W ||
        room_.tGrid.height() != ROOM_H)
        problem(std::nullopt, "grid is " + std::to_string(room_.w) + "x" + std::to_string(room_.h) +
                                  ", not 14x32");
}

void RoomRules::checkDifficulty() {
    const int d1 = room_.difficulty1, d2 = room_.difficulty2;
    if (d1 < 0 || d1 > MAX_DIFFICULTY || d2 < 0 || d2 > MAX_DIFFICULTY)
        problem(std::nullopt,
                "difficulty " + std::to_string(d1) + " " + std::to_string(d2) + " outside 0-9");
    if (d2 < d1) problem(std::nullopt, "difficulty2 is below difficulty1");
    // Flags are looked for in both the tile and the active grid, and have to agree with the
    // difficulties in both directions: a hard version needs at least one, and a room without a
    // hard version may have none.
    bool anyHard = false;
    for (const auto* grid : {&room_.tGrid, &room_.aGrid})
        for (int y = 0; y < ROOM_H; ++y)
            for (int x = 0; x < ROOM_W; ++x)
                if (const auto* t = grid->at(x, y); t && (t->hard || t->isUnderHardTile))
                    anyHard = true;
    if (hasHardVersion() && !anyHard)
        problem(std::nullopt, "a hard version (d2 > d1) needs flag_hard cells");
    if (!hasHardVersion() && anyHard)
        problem(std::nullopt, "flag_hard cells in a layout without a hard version");
}

void RoomRules::checkExits() {
    const auto& exits = room_.exits;
    if (exits.empty() || exits.size() > MAX_EXITS)
        problem(std::nullopt, std::to_string(exits.size()) + " exits; a layout has one to three");
    std::array<int, 3> perDirection{};
    for (const PossibleExits e : exits) {
        const GridPoint marker = shapeOf(e).marker;
        // Comparing with exactly 2 reports a crowded direction once. With LT and LB in the list,
        // the count for left reaches 2 at whichever comes second, and the problem is placed at
        // that one's marker.
        if (++perDirection[directionOf(e)] == 2)
            problem(marker, std::string("second exit the same way as ") + exitName(e));
        // Such an exit would share its cells with the entrance door: LT and the upper entrance
        // both take rows 11 to 13 of column 0.
        if ((entrance_ == Entrance::SIDE_TOP && e == PossibleExits::LT) ||
            (entrance_ == Entrance::SIDE_BOTTOM && e == PossibleExits::LB))
            problem(marker, std::string("exit ") + exitName(e) + " is on the entrance");
    }
    if (const auto wanted = exitsFromName(room_.roomName)) {
        // Sorted in a copy because exitsFromName returns a sorted list; the order in the room
        // itself carries no meaning here.
        std::vector<PossibleExits> have = exits;
        std::sort(have.begin(), have.end());
        if (have != *wanted) {
            std::string names;
            for (const PossibleExits e : *wanted)
                names += std::string(names.empty() ? "" : " ") + exitName(e);
            problem(std::nullopt,
                    "the name asks for exits " + names + " but the flag layer has others");
        }
    }
}

// Lists the edge cells that may lack a wall. Side entrances add nothing, so their door cells must
// read as walls in the cell map for checkSealed to accept them.
std::vector<GridPoint> RoomRules::openingCells() const {
    std::vector<GridPoint> cells;
    for (const PossibleExits e : room_.exits)
        for (const GridPoint p : openingOf(e)) cells.push_back(p);
    if (entrance_ == Entrance::TOP)
        for (int x = TOP_COLUMN; x < TOP_COLUMN + BAND_ROWS; ++x) cells.push_back({x, 0});
    if (entrance_ == Entrance::START && spawn_) cells.push_back(*spawn_);
    return cells;
}

void RoomRules::checkEntrance(bool hard) {
    const std::string version = hard ? " (hard version)" : "";
    if (entrance_ == Entrance::SIDE_TOP || entrance_ == Entrance::SIDE_BOTTOM) {
        // The door stands in the top row of its band. The loop below expects collider cells in the
        // two rows under it, and the floor follows three rows down: row 14 for the upper entrance,
        // row 24 for the lower.
        const int row = entrance_ == Entrance::SIDE_TOP ? UPPER_BAND : LOWER_BAND;
        const quorvex::Tile* door = room_.tGrid.at(0, row);
        // Presence is tested per version, so a door that exists in only one of them is reported
        // for the other.
        if (!door || door->tileName != "tile_door" || !CellMap::present(*door, hard, true))
            problem(GridPoint{0, row}, "the entrance needs a tile_door here" + version);
        for (int d = 1; d < BAND_ROWS; ++d) {
            const quorvex::Tile* c = room_.tGrid.at(0, row + d);
            if (!c || c->tileName != quorvex::TileVocabulary::DOOR_COLLIDER)
                problem(GridPoint{0, row + d}, "the door's cell must stay empty in the tile layer");
        }
        const CellMap map(room_, hard);
        for (int x = 0; x < 3; ++x)
            if (map.at(x, row + BAND_ROWS) != Cell::WALL)
                problem(GridPoint{x, row + BAND_ROWS},
                        "the entrance floor needs a wall here" + version);
    }
    if (entrance_ == Entrance::TOP) {
        const CellMap map(room_, hard);
        for (int x = TOP_COLUMN; x < TOP_COLUMN + BAND_ROWS; ++x)
            if (!isOpen(map.at(x, 0)))
                problem(GridPoint{x, 0}, "the top entrance must be open here" + version);
    }
}

void RoomRules::checkSealed(bool hard) {
    const CellMap map(room_, hard);
    const auto opening = openingCells();
    const std::string version = hard ? " (hard version)" : "";
    for (int y = 0; y < ROOM_H; ++y)
        for (int x = 0; x < ROOM_W; ++x) {
            // Only the outermost ring matters for sealing; inner cells may hold anything.
            if (x != 0 && x != ROOM_W - 1 && y != 0 && y != ROOM_H - 1) continue;
            const bool inOpening =
                std::find(opening.begin(), opening.end(), GridPoint{x, y}) != opening.end();
            if (!inOpening && map.at(x, y) != Cell::WALL)
                problem(GridPoint{x, y},
                        "the room is not sealed here: an edge cell without a wall" + version);
        }
    for (const PossibleExits e : room_.exits) {
        // Leaving the opening out of the wall test above is not enough: each of its cells must
        // also be passable, or a hazard there would go unnoticed.
        for (const GridPoint p : openingOf(e))
            if (!isOpen(map.at(p.x, p.y)))
                problem(p, std::string("exit ") + exitName(e) + "'s opening is blocked" + version);
        if (e != PossibleExits::BL && e != PossibleExits::BR) {
            const GridPoint m = shapeOf(e).marker;
            // Two rows below the marker is the first row under the opening: 12 + 2 = 14 for LT and
            // RT. Bottom exits are left out because their opening is already the last row.
            if (map.at(m.x, m.y + 2) != Cell::WALL)
                problem(GridPoint{m.x, m.y + 2},
                        std::string("exit ") + exitName(e) + " needs its floor here" + version);
        }
    }
}

void RoomRules::checkLandingSpace(bool hard) {
    // The ranges are inclusive. A side entrance needs columns 1 and 2 clear for eight rows, ending
    // just above its floor (rows 6 to 13 over floor 14); the top entrance needs columns 1 to 3
    // clear for five rows. A start room has no landing space to check.
    int first = 0, last = 0, columns = 2;
    switch (entrance_) {
        case Entrance::SIDE_TOP:
            first = 6;
            last = 13;
            break;
        case Entrance::SIDE_BOTTOM:
            first = 16;
            last = 23;
            break;
        case Entrance::TOP:
            first = 0;
            last = 4;
            columns = 3;
            break;
        case Entrance::START:
            return;
    }
    const CellMap map(room_, hard);
    for (int y = first; y <= last; ++y)
        for (int x = 1; x <= columns; ++x)
            if (!isOpen(map.at(x, y)))
                problem(GridPoint{x, y}, std::string("teleport landing space must be open") +
                                             (hard ? " (hard version)" : ""));
}

void RoomRules::checkObjects() {
    int spawns = 0;
    for (int y = 0; y < ROOM_H; ++y)
        for (int x = 0; x < ROOM_W; ++x) {
            const GridPoint here{x, y};
            if (const quorvex::Tile* a = room_.aGrid.at(x, y)) {
                // Whether a path is required or forbidden comes from the template record, so a
                // kind that starts following paths is covered without a change here.
                const bool follower = ObjectKind(*a).followsPath();
                const auto& pts = a->pathPoints;
                if (follower && pts.size() < 2)
                    problem(here, a->tileName + " has no path (needs two points or more)");
                if (!follower && !pts.empty())
                    problem(here, "a path on " + a->tileName + ", which follows no path");
                // Each stray point is reported on its own, at the object's cell. The limits are
                // inclusive, so a point on the last column or row is allowed.
                for (const engine::Vec2 p : pts)
                    if (p.x < 0 || p.y < 0 || p.x > ROOM_W - 1 || p.y > ROOM_H - 1)
                        problem(here, a->tileName + "'s path leaves the grid");
                // The empty test guards pts[0]. Points may be fractional, so the start is rounded
                // to the nearest cell: 3.4 belongs to column 3.
                if (follower && !pts.empty() &&
                    (std::lround(pts[0].x) != x || std::lround(pts[0].y) != y))
                    problem(here, a->tileName + "'s path does not start at its own cell");
                if (a->tileName == "blue_rodent") {
                    ++spawns;
                    // With several such cells the last one in reading order is kept; the count
                    // after the loop reports the surplus.
                    spawn_ = here;
                    if (entrance_ != Entrance::START)
                        problem(here, "a character cell outside the start room");
                    else if (y != 0)
                        problem(here, "the character cell belongs in the top row");
                }
                if (a->tileName == "icicle") problem(here, "icicles belong in the tile layer");
            }
            if (const quorvex::Tile* t = room_.tGrid.at(x, y)) {
                // Any object in the same active cell satisfies this; its kind is not compared.
                if (t->tileName == "icicle" && !room_.aGrid.at(x, y))
                    problem(here, "icicle without an active-layer object at its cell");
                if (ObjectKind(*t).warps()) {
                    const int px = int(t->connection.x), py = int(t->connection.y);
                    const quorvex::Tile* other = room_.tGrid.at(px, py);
                    // The link must hold from both ends. If (2,5) points to (9,20), then (9,20)
                    // must be a warp pointing back to (2,5). Comparing with t rejects a pipe
                    // linked to itself, which would otherwise pass as its own partner.
                    const bool paired = other && other != t && ObjectKind(*other).warps() &&
                                        int(other->connection.x) == x &&
                                        int(other->connection.y) == y;
                    if (!paired) problem(here, "warp pipe without a partner pipe (conn)");
                }
            }
        }
    // Can only be judged once the whole grid has been scanned, and covers both a missing and a
    // repeated character.
    if (entrance_ == Entrance::START && spawns != 1)
        problem(std::nullopt,
                "the start room needs exactly one character cell, has " + std::to_string(spawns));
}

void RoomRules::checkReachable(bool hard) {
    const CellMap map(room_, hard);
    // Outside a start room spawn_ is normally unset, and the model is then given a default point
    // along with the entrance.
    RunnerModel model(map, entrance_, spawn_.value_or(GridPoint{}));
    // Runs before statesExplored is read, so that the number in the message describes this search.
    // One search serves all exits, and each exit missing from the result gets its own problem at
    // its marker.
    const auto reached = model.reachableExits();
    for (const PossibleExits e : room_.exits)
        if (reached.count(e) == 0)
            problem(shapeOf(e).marker,
                    std::string("exit ") + exitName(e) + " cannot be reached from the entrance" +
                        (hard ? " in the hard version" : "") + " (runner model, " +
                        std::to_string(model.statesExplored()) + " states)");
}

}  // namespace levels
