#pragma once
#include <set>
#include <vector>

#include "engine/Physics.hpp"
#include "engine/Time.hpp"
#include "levels/CellMap.hpp"
#include "objects/SpringTile.hpp"
#include "player/Character.hpp"
#include "rooms/PossibleExits.hpp"
#include "rooms/WorldUnits.hpp"

namespace levels {

// Where a runner comes into a layout.
enum class Entrance { SIDE_TOP, SIDE_BOTTOM, TOP, START };

// A grid model of the runner, standing in for the character's real physics:
// a box that runs, jumps and falls at the character's own speeds under the
// engine's gravity, is thrown up by springs, turns back by itself after
// pushing against a wall, and jumps once per landing. The player may turn at
// any step and choose when to jump. It explores every such choice (merging
// states that agree after rounding) and reports which room edges it leaves
// through. Static hazards kill on touch; moving objects are not modelled.
class RunnerModel {
    using Runner = quorvex::Character;

public:
    // Units: cells and fixed steps, the game's numbers converted; y grows
    // downwards, as rows do.
    static constexpr double STEP = engine::Time::fixedDeltaTime;
    static constexpr double CELLS_PER_UNIT = quorvex::WorldUnits::TILES_PER_UNIT;
    static constexpr double RUN_SPEED = Runner::RUN_SPEED * CELLS_PER_UNIT * STEP;  // cells/step
    // Cells per second gained each step, downwards.
    static constexpr double GRAVITY = -engine::Physics::defaultGravity.y * CELLS_PER_UNIT * STEP;
    // Cells per second: upward for a jump or a spring, downward for a fall.
    static constexpr double JUMP_SPEED = Runner::JUMP_FORCE * CELLS_PER_UNIT;
    static constexpr double SPRING_SPEED = quorvex::SpringTile::force * CELLS_PER_UNIT;
    static constexpr double MAX_FALL = -Runner::MAX_FALL_SPEED * CELLS_PER_UNIT;
    static constexpr double AIR_ACCEL = Runner::AIR_ACCELERATION;  // speed factor per step
    static constexpr double AIR_WALL_DAMP = Runner::WALL_DAMPING;  // speed factor kept per step
    static constexpr int WALL_TURN_STEPS = Runner::WALL_TURN_STEPS;
    static constexpr int AIR_WALL_TIMER = Runner::WALL_TIMER_IN_AIR;
    static constexpr int COYOTE_STEPS = Runner::COYOTE_STEPS;
    static constexpr int WARP_COOLDOWN = 20;  // steps before the next warp
    static constexpr double BOX_W = 0.625;    // runner box, cells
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
