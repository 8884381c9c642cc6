#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Vec.hpp"
#include "rooms/TileSetup.hpp"

namespace quorvex {

class RoomData;

// The base of every room object that travels along the path of cells its
// layout gives it: it owns the path, the step toward the current target
// point, the choice of the next target, and whether the object acts at all
// in a step (only while its room is the current one).
//
// Positions in cell units: x is the column from the layout's left edge, y
// the row counted downwards. The object's pivot sits on its cell's centre
// (CentredOnCell), which the default offsets turn into whole cell numbers.
class EntityOnPath : public engine::Component, public TileSetup {
public:
    enum DIRECTIONS : std::int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

    static constexpr float DEFAULT_SPEED = 0.012f;  // units per step on each axis
    // Cells: a target this near on both axes is reached and snapped to.
    static constexpr float REACH_DISTANCE = 0.09f;
    // Cells: nearer than this on an axis, the object stops moving along it.
    static constexpr float STILL_DISTANCE = 0.01f;
    // Steps a holding kind keeps still after its room became current (not in
    // the first room of a run).
    static constexpr std::int32_t HOLD_STEPS = 15;
    // Squared cells: a path whose last point is this near its first is closed.
    static constexpr float LOOP_DISTANCE_SQUARED = 9.99999944e-11f;

    std::vector<engine::Vec2> pathPoints;
    bool loop = false;
    RoomData* roomData = nullptr;  // the catalogue's layout; lives for the whole program
    float xPos = 0, yPos = 0;
    std::int32_t currentPoint = 1;
    bool pathOutBound = true;
    bool onScreen = false;
    float offsetX = -0.5f, offsetY = 0.5f;
    float speed = DEFAULT_SPEED;  // units per step on each axis
    DIRECTIONS direction = UP;    // of the last move; vertical when both axes moved
    bool useVertical = true;
    std::int32_t activeTimer = 0;  // steps spent in the current room

    // `points` is the cell's path from the layout (at least two points, the
    // first normally the object's own cell); in a mirrored room the object
    // keeps a mirrored copy, the layout's list stays as it is.
    void setup(RoomData& data, const std::vector<engine::Vec2>& points, bool flippedX);
    void setupPath(RoomData& data, const std::vector<engine::Vec2>& points,
                   bool roomFlipped) override {
        setup(data, points, roomFlipped);
    }

    // The base step: acts only while the object's room is the current one.
    void fixedUpdate() override;
    // Snaps onto the target once it is near on both axes, then picks the next.
    void pathTargetControl();
    // Open paths are walked back and forth, closed ones as a cycle that skips
    // the point equal to the last.
    void findNextPoint();
    // Heads back to the point the object came from.
    void switchDirection();

protected:
    // Crushers and wall lasers hold still for HOLD_STEPS on entering a room.
    explicit EntityOnPath(bool holdsOnEntry = false) : holdsOnEntry_(holdsOnEntry) {}

    // On arrival at the target, after the snap and before the next target.
    virtual void reachedPoint() {}

private:
    bool hasTarget() const;
    void updateCellPosition();

    bool holdsOnEntry_;
};

}  // namespace quorvex
