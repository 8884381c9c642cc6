/*
 * Moves an object along a list of cell points while its room is the current one. setup() copies
 * the path and decides whether it is closed. Each fixedUpdate() turns the local position into cell
 * units, lets pathTargetControl() snap to a reached point and choose the next, then steps toward
 * whichever point is the target by then. currentPoint and pathOutBound keep the place on the path
 * between steps.
 */
#include "objects/EntityOnPath.hpp"

#include <cmath>

#include "engine/GameObject.hpp"
#include "game/GameController.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {
constexpr float LAST_COLUMN = WorldUnits::ROOM_WIDTH_IN_TILES - 1;
}  // namespace

void EntityOnPath::setup(RoomData& data, const std::vector<engine::Vec2>& points, bool flippedX) {
    roomData = &data;
    pathPoints.clear();
    // Mirroring swaps column 0 with LAST_COLUMN and so on inwards; rows stay as they are.
    for (const engine::Vec2 p : points)
        pathPoints.push_back({flippedX ? LAST_COLUMN - p.x : p.x, p.y});
    if (pathPoints.empty()) return;
    const engine::Vec2 gap = pathPoints.back() - pathPoints.front();
    loop = gap.x * gap.x + gap.y * gap.y < LOOP_DISTANCE_SQUARED;
}

bool EntityOnPath::hasTarget() const {
    return currentPoint >= 0 && currentPoint < std::ssize(pathPoints);
}

// With the default offsets, a pivot 2.5 tiles right and 3.5 tiles down (local y negative) gives
// xPos 2 and yPos 3.
void EntityOnPath::updateCellPosition() {
    const engine::Vec3 p = gameObject().localPosition();
    xPos = p.x * WorldUnits::TILES_PER_UNIT + offsetX;
    yPos = -(p.y * WorldUnits::TILES_PER_UNIT + offsetY);
}

void EntityOnPath::fixedUpdate() {
    onScreen = true;
    GameController* gc = GameController::instance.get();
    if (!gc || gameObject().parent() != gc->currentRoom.get()) {
        onScreen = false;
        return;
    }
    ++activeTimer;
    // The timer is raised before this test, so steps 1 to 15 end here and step 16 is the first
    // that can move.
    if (holdsOnEntry_ && activeTimer <= HOLD_STEPS && gc->nRoomsSinceRestarted > 0) return;
    updateCellPosition();
    const float x = xPos, y = yPos;
    pathTargetControl();
    if (!hasTarget()) return;

    // Compared with the place before a snap, so that the step after an
    // arrival already heads for the next point.
    const engine::Vec2 target = pathPoints[static_cast<std::size_t>(currentPoint)];
    engine::GameObject& o = gameObject();
    engine::Vec3 p = o.localPosition();
    if (std::abs(target.x - x) >= STILL_DISTANCE) {
        if (target.x < x) {
            p.x -= speed;
            direction = LEFT;
        } else if (target.x > x) {
            p.x += speed;
            direction = RIGHT;
        }
    }
    if (useVertical && std::abs(target.y - y) >= STILL_DISTANCE) {
        // Rows count downwards while local y grows upwards, so a smaller target row means adding
        // to y.
        if (target.y < y) {
            p.y += speed;
            direction = UP;
        } else if (target.y > y) {
            p.y -= speed;
            direction = DOWN;
        }
    }
    o.setLocalPosition(p);
}

void EntityOnPath::pathTargetControl() {
    if (!hasTarget()) return;
    const engine::Vec2 target = pathPoints[static_cast<std::size_t>(currentPoint)];
    if (std::abs(xPos - target.x) >= REACH_DISTANCE || std::abs(yPos - target.y) >= REACH_DISTANCE)
        return;
    // Taken before the snap, so reachedPoint() still finds the place before it in xPos and yPos.
    updateCellPosition();
    engine::GameObject& o = gameObject();
    o.setLocalPosition({(target.x - offsetX) * WorldUnits::TILE_SIZE,
                        -(target.y + offsetY) * WorldUnits::TILE_SIZE, o.localPosition().z});
    reachedPoint();
    findNextPoint();
}

void EntityOnPath::findNextPoint() {
    const auto n = static_cast<std::int32_t>(pathPoints.size());
    if (pathOutBound) {
        if (currentPoint + 1 < n) {
            ++currentPoint;
        } else if (loop) {
            // In a closed path of 5 points, point 4 lies on point 0, so 1 follows 4; on the way
            // back 3 follows 0.
            currentPoint = 1;
        } else {
            // An open path of 3 points is visited as 1, 2, 1, 0, 1 and so on.
            pathOutBound = false;
            --currentPoint;
        }
    } else {
        if (currentPoint - 1 >= 0) {
            --currentPoint;
        } else if (loop) {
            currentPoint = n - 2;
        } else {
            pathOutBound = true;
            currentPoint = 1;
        }
    }
}

void EntityOnPath::switchDirection() {
    // On the way from point 2 to 3, flipping first makes findNextPoint() count down to 2.
    pathOutBound = !pathOutBound;
    findNextPoint();
}

}  // namespace quorvex
