/*
 * Turns a ceiling camera's picture toward the character. Each update passes both world positions
 * to targetFrame, which answers with a frame index or OUTSIDE, and the shown frame then moves one
 * step toward that index. With no controller or character, or a target outside the cone, the last
 * frame stays.
 */
#include "objects/CCTV.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/GameController.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {
constexpr TemplateDef CAMERA = {.name = CCTV::TEMPLATE, .frameList = "camera.animSprites"};
constexpr double DEGREES_PER_RADIAN = 180 / std::numbers::pi;
}  // namespace

CCTV::CCTV(const TemplateArt& art) : animSprites(art.frames), spriteRenderer(art.spriteRenderer) {}

void CCTV::registerTemplate() { registerComponentTemplate<CCTV>(CAMERA); }

std::int32_t CCTV::targetFrame(engine::Vec2 eye, engine::Vec2 target, bool flipped) {
    // Positive below the camera; a point down and to the left lies past 180.
    double angle =
        -std::atan2(static_cast<double>(target.y) - eye.y, static_cast<double>(target.x) - eye.x) *
        DEGREES_PER_RADIAN;
    if (angle < -90) angle += 360;
    if (angle < CONE_START || angle > CONE_END) return OUTSIDE;
    // At 55 degrees this is 25 * 0.1 = 2.5, cut to frame 2, or 10 when flipped.
    const auto k = std::clamp(static_cast<std::int32_t>((angle - CONE_START) * FRAMES_PER_DEGREE),
                              0, LAST_FRAME);
    return flipped ? LAST_FRAME - k : k;
}

void CCTV::update() {
    const GameController* gc = GameController::instance.get();
    if (!gc || !gc->character) return;
    const engine::Vec3 eye = gameObject().position();
    const engine::Vec3 target = gc->character->gameObject().position();
    const std::int32_t t = targetFrame({eye.x, eye.y}, {target.x, target.y}, flipped);
    if (t == OUTSIDE) return;
    // The view sweeps instead of jumping: from frame 3 with t at 6 it shows 4, 5, then 6.
    if (t - frame > 1) {
        ++frame;
    } else if (t - frame < -1) {
        --frame;
    } else {
        frame = t;
    }
    frame = std::clamp(frame, 0, LAST_FRAME);
    spriteRenderer->showFrame(animSprites, frame);
}

}  // namespace quorvex
