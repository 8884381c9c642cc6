#pragma once
#include <set>
#include <vector>

#include "levels/CellMap.hpp"
#include "rooms/PossibleExits.hpp"

namespace levels {

// Where a runner comes into a layout.
enum class Entrance { SIDE_TOP, SIDE_BOTTOM, TOP, START };

// A grid model of the runner, standing in for the character's real physics:
// a box that runs at 1.1 units/s, jumps at 4.05 units/s under 9.81 units/s²,
// falls no faster than 3.4 units/s, turns back by itself after pushing
// against a wall, and jumps once per landing. The player may turn at any
// step and choose when to jump. It explores every such choice (merging
// states that agree after rounding) and reports which room edges it leaves
// through. Static hazards kill on touch; moving objects are not modelled.
class RunnerModel {
public:
    // Units: cells (0.25 world units) and fixed steps of 1/60 s.
    static constexpr double STEP = 1.0 / 60.0;
    static constexpr double CELLS_PER_UNIT = 4.0;
    static constexpr double RUN_SPEED = 1.1 * CELLS_PER_UNIT * STEP;  // cells per step
    static constexpr double JUMP_SPEED = 4.05 * CELLS_PER_UNIT;       // cells/s, upward
    static constexpr double SPRING_SPEED = 6.0 * CELLS_PER_UNIT;      // cells/s, upward
    static constexpr double GRAVITY = 9.81 * CELLS_PER_UNIT * STEP;   // cells/s per step
    static constexpr double MAX_FALL = 3.4 * CELLS_PER_UNIT;          // cells/s
    static constexpr double AIR_ACCEL = 0.09;     // speed factor regained per step in the air
    static constexpr double AIR_WALL_DAMP = 0.6;  // speed factor kept per step against a wall
    static constexpr int WALL_TURN_STEPS = 8;     // pushing steps before turning back
    static constexpr int AIR_WALL_TIMER = 5;      // wall timer while airborne
    static constexpr int COYOTE_STEPS = 5;        // steps after leaving an edge that still jump
    static constexpr int WARP_COOLDOWN = 20;      // steps before the next warp
    static constexpr double BOX_W = 0.625;        // runner box, cells
    static constexpr double BOX_H = 0.875;
    static constexpr double HAZARD_MARGIN = 0.125;  // hazard cells kill only on a real overlap

    RunnerModel(const CellMap& map, Entrance entrance, GridPoint spawn = {});

    // Every exit the runner can leave through.
    std::set<quorvex::PossibleExits> reachableExits(std::size_t maxStates = 4'000'000);
    std::size_t statesExplored() const { return explored_; }

private:
    struct State;
    std::vector<State> starts() const;
    bool step(State& s, bool turn, bool jump, quorvex::PossibleExits& left) const;
    bool solidBelow(const State& s) const;
    bool overlaps(double x0, double y0, double x1, double y1, Cell kind) const;
    bool blocked(double x0, double y0, double x1, double y1) const;

    const CellMap& map_;
    Entrance entrance_;
    GridPoint spawn_;
    std::size_t explored_ = 0;
};

}  // namespace levels
