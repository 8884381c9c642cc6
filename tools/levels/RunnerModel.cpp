/*
 * Searches breadth first through everything a runner can do in a layout and collects the edges it
 * leaves by. reachableExits() seeds a queue from starts(), then advances each state by one fixed
 * step for every usable mix of turning and jumping. State::key() rounds a state to a number, and a
 * state whose key was seen before is dropped, which keeps the search finite. Within step() the
 * order matters: input, ground probe, wall probe, speed, movement, hazards, warps and then exits.
 */
#include "levels/RunnerModel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_set>

namespace levels {

namespace {

// Shrinks boxes and offsets resting positions, so a box that merely touches a cell edge does not
// count as inside that cell.
constexpr double EPS = 1e-6;
constexpr double PROBE = 0.05;  // how close the feet must be to a floor to stand on it
constexpr double PROBE_AHEAD = 0.1;
constexpr double HALF_ROOM_ROW = ROOM_H / 2 + 1;  // rows 0-16 are the upper half
constexpr double HALF_ROOM_COL = ROOM_W / 2;
// The largest value that fits the three bits key() gives to air. Longer falls all look alike.
constexpr int AIR_CAP = 7;

// Floor rather than a plain cast: -0.2 must give column -1, while truncation would give 0.
int cellOf(double v) { return int(std::floor(v)); }

}  // namespace

// Everything one step depends on. A new field that changes behaviour must also go into key(), or
// states that differ in it will be merged.
struct RunnerModel::State {
    double x = 0, y = 0;  // x: box centre; y: the box's bottom edge (feet), rows downward
    double vy = 0;        // cells/s, positive downward
    double s = 0;         // running speed factor, -1..1
    bool left = false;
    bool grounded = false;
    bool frozen = false;  // no running until the next landing or turn
    bool jumped = false;
    int air = 0;  // steps since leaving the ground
    int wallHit = 0;
    int warp = 0;

    // Packs the rounded state into 40 bits. Each quantity is scaled, shifted to be non-negative
    // and clamped to its width, so x = 2.5 becomes 20 + 16 = 36. Positions keep eighths of a cell
    // and vy whole cells per second. The first state to reach a key stands for all later ones.
    std::uint64_t key() const {
        auto q = [](double v, double scale, int offset, int bits) {
            const long r = std::lround(v * scale) + offset;
            return std::uint64_t(std::clamp<long>(r, 0, (1L << bits) - 1));
        };
        std::uint64_t k = q(x, 8, 16, 8);
        k = k << 9 | q(y, 8, 16, 9);
        k = k << 6 | q(vy, 1, 30, 6);
        k = k << 5 | q(s, 12, 12, 5);
        k = k << 3 | std::uint64_t(std::min(air, AIR_CAP));
        k = k << 4 | std::uint64_t(std::min(wallHit, 15));
        // Just whether a warp cooldown is running is kept, not how many steps remain.
        k = k << 5 | std::uint64_t(left) | std::uint64_t(grounded) << 1 |
            std::uint64_t(frozen) << 2 | std::uint64_t(jumped) << 3 | std::uint64_t(warp > 0) << 4;
        return k;
    }
};

RunnerModel::RunnerModel(const CellMap& map, Entrance entrance, GridPoint spawn)
    : map_(map), entrance_(entrance), spawn_(spawn) {}

// True if any cell under the box is of this kind. A box from x 1.0 to 2.0 covers column 1 alone.
bool RunnerModel::overlaps(double x0, double y0, double x1, double y1, Cell kind) const {
    for (int cy = cellOf(y0 + EPS); cy <= cellOf(y1 - EPS); ++cy)
        for (int cx = cellOf(x0 + EPS); cx <= cellOf(x1 - EPS); ++cx)
            if (map_.at(cx, cy) == kind) return true;
    return false;
}

// Springs are as solid as walls. Platforms are left out because they stop only a falling runner,
// which step() handles itself.
bool RunnerModel::blocked(double x0, double y0, double x1, double y1) const {
    return overlaps(x0, y0, x1, y1, Cell::WALL) || overlaps(x0, y0, x1, y1, Cell::SPRING);
}

// Looks at the row just under the feet: resting at 13.999999 probes row 14. One supporting cell
// anywhere under the box width is enough, and a platform supports only a runner that is not
// rising.
bool RunnerModel::solidBelow(const State& s) const {
    const int row = cellOf(s.y + PROBE);
    if (s.y < row - PROBE) return false;
    for (int cx = cellOf(s.x - BOX_W / 2 + EPS); cx <= cellOf(s.x + BOX_W / 2 - EPS); ++cx) {
        const Cell c = map_.at(cx, row);
        if (c == Cell::WALL || c == Cell::SPRING || (c == Cell::PLATFORM && s.vy >= 0)) return true;
    }
    return false;
}

std::vector<RunnerModel::State> RunnerModel::starts() const {
    State s;
    switch (entrance_) {
        case Entrance::SIDE_TOP:
        case Entrance::SIDE_BOTTOM:
            // Just past the closed door, running in on the band's floor.
            s.x = 1 + BOX_W / 2 + 0.01;
            s.y = entrance_ == Entrance::SIDE_TOP ? 14 : 24;
            s.s = 1;
            s.grounded = true;
            return {s};
        case Entrance::TOP: {
            // Falling in through columns 1-3 from the room above, either way.
            std::vector<State> out;
            // Four starts: facing either way, standing still or at full speed. The air and jumped
            // values rule out a jump before the first landing.
            for (const bool left : {false, true})
                for (const double speed : {0.0, 1.0}) {
                    State t;
                    t.x = 2.5;
                    t.y = BOX_H + 0.05;
                    t.vy = 2;
                    t.left = left;
                    t.s = left ? -speed : speed;
                    t.air = AIR_CAP;
                    t.jumped = true;
                    out.push_back(t);
                }
            return out;
        }
        case Entrance::START:
            break;
    }
    s.x = spawn_.x + 0.5;
    // Feet at the bottom of the spawn cell: row 10 gives 10.999999. Being frozen, the runner drops
    // straight down unless the player turns.
    s.y = spawn_.y + 1.0 - EPS;
    s.frozen = true;
    s.air = AIR_CAP;
    s.jumped = true;
    return {s};
}

// One fixed step with the player's choice. Returns false when the runner
// died; sets `left` (and returns true with left valid) when it left the room.
bool RunnerModel::step(State& s, bool turn, bool jump, quorvex::PossibleExits& out) const {
    if (turn) {
        s.left = !s.left;
        s.frozen = false;
    }
    // Uses the ground state of the previous step. Just after running off an edge a jump still
    // works, but not if a jump caused the take-off.
    if (jump && (s.grounded || (s.air <= COYOTE_STEPS && !s.jumped))) {
        s.vy = -JUMP_SPEED;
        s.jumped = true;
        s.wallHit = 0;
    }
    // Ground probe.
    const bool wasGrounded = s.grounded;
    // A jump made above has already set vy negative, so this step counts as airborne even though
    // the floor is still within reach.
    s.grounded = solidBelow(s) && s.vy >= 0;
    if (s.grounded) {
        // Springs fire only on landing; running from a floor onto a spring does not launch.
        if (!wasGrounded) {
            s.jumped = false;
            const int row = cellOf(s.y + PROBE);
            for (int cx = cellOf(s.x - BOX_W / 2 + EPS); cx <= cellOf(s.x + BOX_W / 2 - EPS); ++cx)
                if (map_.at(cx, row) == Cell::SPRING) s.vy = -SPRING_SPEED;
        }
        s.air = 0;
        s.frozen = false;
    } else {
        s.air = std::min(s.air + 1, AIR_CAP);
    }
    // Wall probe and turning back.
    if (s.wallHit >= WALL_TURN_STEPS) {
        s.left = !s.left;
        s.wallHit = 0;
    }
    const double dir = s.left ? -1 : 1;
    const double probeX = s.x + dir * (BOX_W / 2 + PROBE_AHEAD);
    const double probeY = s.y - BOX_H / 2;
    if (map_.blocks(cellOf(probeX), cellOf(probeY))) {
        ++s.wallHit;
        s.s *= AIR_WALL_DAMP;
    } else {
        s.wallHit = 0;
    }
    // In the air the count is held at this value whatever the probe found, so a runner landing
    // against a wall counts on from it, and one landing in the open starts again at zero.
    if (!s.grounded) s.wallHit = AIR_WALL_TIMER;
    // Running.
    if (!s.frozen) {
        // On the ground speed is full at once. In the air, speed against the facing direction is
        // dropped and rebuilt: turning left at s = 1 gives -AIR_ACCEL.
        if (s.grounded)
            s.s = dir;
        else if (s.left)
            s.s = std::clamp(std::min(s.s, 0.0) - AIR_ACCEL, -1.0, 0.0);
        else
            s.s = std::clamp(std::max(s.s, 0.0) + AIR_ACCEL, 0.0, 1.0);
    }
    // Physics: horizontal then vertical, stopping at walls.
    const double dx = s.s * RUN_SPEED;
    if (dx > 0) {
        const double edge = s.x + BOX_W / 2 + dx;
        // Tests the strip swept by the leading edge. With a wall in column 5 and an edge reaching
        // 5.1, the centre stops at 5 - 0.3125 - EPS.
        if (blocked(s.x + BOX_W / 2, s.y - BOX_H, edge, s.y))
            s.x = cellOf(edge - EPS) - BOX_W / 2 - EPS;
        else
            s.x += dx;
    } else if (dx < 0) {
        const double edge = s.x - BOX_W / 2 + dx;
        if (blocked(edge, s.y - BOX_H, s.x - BOX_W / 2, s.y))
            s.x = cellOf(edge + EPS) + 1 + BOX_W / 2 + EPS;
        else
            s.x += dx;
    }
    s.vy = std::min(s.vy + GRAVITY, MAX_FALL);
    const double dy = s.vy * STEP;
    const double x0 = s.x - BOX_W / 2, x1 = s.x + BOX_W / 2;
    if (dy > 0) {
        const double bottom = s.y + dy;
        const int row = cellOf(bottom - EPS);
        const bool crossesRowTop = cellOf(s.y - EPS) < row;
        // A platform catches the feet only if they cross its top in this step: from 13.9 to 14.1
        // lands on row 14, while feet already inside the row fall through.
        if (blocked(x0, s.y, x1, bottom) ||
            (crossesRowTop && overlaps(x0, row, x1, row + 1, Cell::PLATFORM))) {
            s.y = row - EPS;
            s.vy = 0;
        } else {
            s.y = bottom;
        }
    } else if (dy < 0) {
        const double top = s.y - BOX_H + dy;
        if (top < 0) {
            // The game puts a runner that rises above the room back on its edge.
            s.y = BOX_H + EPS;
            s.vy = 0;
        } else if (blocked(x0, top, x1, s.y - BOX_H)) {
            s.y = cellOf(top + EPS) + 1 + BOX_H + EPS;
            s.vy = 0;
        } else {
            s.y += dy;
        }
    }
    // The box is tested after moving and shrunk on each side, so brushing a hazard's edge does not
    // kill.
    if (overlaps(s.x - BOX_W / 2 + HAZARD_MARGIN, s.y - BOX_H + HAZARD_MARGIN,
                 s.x + BOX_W / 2 - HAZARD_MARGIN, s.y - HAZARD_MARGIN, Cell::HAZARD))
        return false;
    // The cooldown keeps the partner pipe from sending the runner straight back.
    if (s.warp > 0) --s.warp;
    if (s.warp == 0 && overlaps(s.x - BOX_W / 2, s.y - BOX_H, s.x + BOX_W / 2, s.y, Cell::WARP)) {
        for (const WarpLink& link : map_.warps()) {
            if (!overlaps(s.x - BOX_W / 2, s.y - BOX_H, s.x + BOX_W / 2, s.y, Cell::WARP)) break;
            const double cx = link.from.x, cy = link.from.y;
            if (x1 <= cx || x0 >= cx + 1 || s.y <= cy || s.y - BOX_H >= cy + 1) continue;
            const double ex = link.to.x, ey = link.to.y;
            // Where the game's pipe puts the character's centre, by the partner's rotation.
            double centreY = ey;
            switch (link.toRotation) {
                case 90:
                    s.x = ex + 0.5 - 0.08;
                    centreY = ey - 0.56;
                    s.left = true;
                    s.vy = 0;
                    break;
                case -90:
                    s.x = ex + 0.5 + 0.08;
                    centreY = ey + 1.4;
                    s.left = false;
                    s.vy = 0;
                    break;
                case 180:
                    s.x = ex - 0.5;
                    s.frozen = true;
                    s.s = 0;
                    break;
                default:
                    s.x = ex + 1.5;
                    s.frozen = true;
                    s.s = 0;
                    break;
            }
            // The cases set the box centre, but State holds the feet, half a box lower: for
            // rotation 90 they end at ey - 0.1225.
            s.y = centreY + BOX_H / 2;
            s.warp = WARP_COOLDOWN;
            break;
        }
    }
    const double centreY = s.y - BOX_H / 2;
    const bool upper = centreY < HALF_ROOM_ROW;
    // The runner has left once its centre passes an edge. Otherwise out keeps the caller's value.
    if (s.x > ROOM_W)
        out = upper ? quorvex::PossibleExits::RT : quorvex::PossibleExits::RB;
    else if (s.x < 0)
        out = upper ? quorvex::PossibleExits::LT : quorvex::PossibleExits::LB;
    else if (centreY > ROOM_H)
        out = s.x < HALF_ROOM_COL ? quorvex::PossibleExits::BL : quorvex::PossibleExits::BR;
    return true;
}

// Stopping at maxStates leaves a partial result, so an exit missing from it is then not proved
// unreachable.
std::set<quorvex::PossibleExits> RunnerModel::reachableExits(std::size_t maxStates) {
    std::set<quorvex::PossibleExits> found;
    std::unordered_set<std::uint64_t> seen;
    std::deque<State> queue;
    for (const State& s : starts())
        if (seen.insert(s.key()).second) queue.push_back(s);
    constexpr auto NONE = static_cast<quorvex::PossibleExits>(-1);
    while (!queue.empty() && seen.size() < maxStates) {
        const State current = queue.front();
        queue.pop_front();
        for (const bool turn : {false, true})
            for (const bool jump : {false, true}) {
                // The same condition as in step(); keep both alike, or jumps that step() would
                // allow are never tried.
                if (jump && !(current.grounded || (current.air <= COYOTE_STEPS && !current.jumped)))
                    continue;
                State next = current;
                quorvex::PossibleExits exit = NONE;
                if (!step(next, turn, jump, exit)) continue;
                if (exit != NONE) {
                    found.insert(exit);
                    continue;
                }
                if (seen.insert(next.key()).second) queue.push_back(next);
            }
    }
    explored_ = seen.size();
    return found;
}

}  // namespace levels
