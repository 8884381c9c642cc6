/*
 * Runs the hand as a chain of timers, where zero means a stage is idle and a finished stage sets
 * the next one's timer to 1: appear, slide, pause, then the next phase, with a long pause before
 * each leftward slide. fixedUpdate runs the long pause first and then the others in that order, so
 * a stage started by an earlier one counts its first step within the same fixed step. The slide
 * adds marks to triangles, which updateTriangles ages and hands to spareMarks for takeMark to
 * reuse.
 */
#include "player/Tutorial.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "engine/SpriteRenderer.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

namespace {

using GC = GameController;

// Where a mark is left, from the hand's fingertip, pixels, by phase.
constexpr engine::Vec2 MARK_OFFSETS[] = {{-15, 30}, {-25, 30}, {-31, 26}};
// The slide's direction, by phase.
constexpr engine::Vec2 DIRECTIONS[] = {{1, 0}, {-1, 0}, {0, 1}};

bool allSwiped() {
    return GC::hasSwipedUp == 1 && GC::hasSwipedLeft == 1 && GC::hasSwipedRight == 1;
}

}  // namespace

Tutorial::Tutorial(engine::FrameList handSprites, engine::FrameList triangleHorizontalSprites,
                   engine::FrameList triangleVerticalSprites)
    : handSprites(std::move(handSprites)),
      triangleHorizontalSprites(std::move(triangleHorizontalSprites)),
      triangleVerticalSprites(std::move(triangleVerticalSprites)) {}

void Tutorial::onCreate() {
    spriteRenderer = gameObject().get<engine::SpriteRenderer>();
    if (spriteRenderer) spriteRenderer->setEnabled(false);
    posStart = gameObject().localPosition();
    trianglePrefab = engine::Templates::find(TRIANGLE_TEMPLATE);
}

void Tutorial::fixedUpdate() {
    runLongPause();
    runAppear();
    runSlide();
    if (!runPause()) return;
    // Comes after runSlide, so a mark left in this step gets its picture at once; buildMark gives
    // it none.
    updateTriangles();
}

void Tutorial::runLongPause() {
    if (longPauseTimer < 1) return;
    if (++longPauseTimer == LONG_PAUSE_STEPS) {
        longPauseTimer = 0;
        appearTimer = 1;
    }
}

void Tutorial::runAppear() {
    if (appearTimer < 1) return;
    ++appearTimer;
    // Values 2 to 7 show frames 0 to 5; the starting value 1 is never shown, as it is counted up
    // first.
    if (appearTimer >= APPEAR_SHOWN_AT) showHand(appearTimer - APPEAR_SHOWN_AT);
    if (appearTimer == APPEAR_DONE_AT) {
        appearTimer = 0;
        moveTimer = 1;
    }
}

void Tutorial::runSlide() {
    if (moveTimer < 1) return;
    ++moveTimer;
    // Gaining 0.2 a step, the speed reaches its 3.8 cap after 19 steps. From moveTimer 31 it loses
    // 0.3 a step, so the 13th braking step takes it below zero and ends the slide.
    speed += moveTimer < ACCELERATE_UNTIL ? ACCELERATION : -BRAKING;
    if (speed > MAX_SPEED) speed = MAX_SPEED;
    if (speed < 0) {
        speed = 0;
        moveTimer = 0;
        pauseTimer = 1;
    }
    const engine::Vec2 d = DIRECTIONS[phase];
    moveHand({d.x * speed, d.y * speed});
    distanceCovered += speed;
    // With no marks yet the threshold is 0, so the first step leaves one. A slide covers about 98
    // pixels and leaves six, as it passes 0, 18, 36, 54, 72 and 90.
    if (distanceCovered >= static_cast<float>(nTrianglesInLine) * MARK_SPACING) leaveMark();
}

void Tutorial::leaveMark() {
    if (!trianglePrefab) return;
    const engine::Vec3 hand = gameObject().localPosition();
    const engine::Vec2 offset = MARK_OFFSETS[phase];
    const engine::Vec3 at{hand.x + WorldUnits::pixels(offset.x),
                          hand.y + WorldUnits::pixels(offset.y), hand.z};
    engine::GameObject& mark = takeMark(at);
    const engine::Vec3 s = mark.localScale();
    // Set from the absolute value because a reused mark may still be mirrored from an earlier
    // leftward slide.
    const float scaleX = phase == MOVE_LEFT ? -std::abs(s.x) : std::abs(s.x);
    mark.setLocalScale({scaleX, s.y, s.z});
    // The marks sort with the hand that leaves them.
    if (auto* display = mark.get<engine::SpriteRenderer>(); display && spriteRenderer) {
        display->setSortingLayer(spriteRenderer->sortingLayer());
        display->setSortingOrder(spriteRenderer->sortingOrder());
    }
    triangles.push_back({engine::Ref<engine::GameObject>(&mark), 0});
    ++nTrianglesInLine;
}

engine::GameObject& Tutorial::takeMark(engine::Vec3 at) {
    while (!spareMarks.empty()) {
        engine::Ref<engine::GameObject> spare = spareMarks.back();
        spareMarks.pop_back();
        if (!spare) continue;
        spare->setLocalPosition(at);
        spare->setActive(true);
        return *spare;
    }
    // Made a sibling of the hand, because the position is in the coordinates of the hand's parent.
    return trianglePrefab->instantiate(at, gameObject().parent());
}

bool Tutorial::runPause() {
    if (pauseTimer < 1) return true;
    const Persistent* run = Persistent::instance.get();
    if (run && run->score > 0 && allSwiped()) {
        hide();
        return false;
    }
    const std::int32_t old = pauseTimer++;
    // With 6 frames, old runs from 1 to 6 and shows frames 5 down to 0.
    if (pauseTimer <= FADE_OUT_UNTIL) showHand(static_cast<std::int32_t>(handSprites.size()) - old);
    if (pauseTimer == HAND_HIDDEN_AT && spriteRenderer) spriteRenderer->setEnabled(false);
    if (pauseTimer == PAUSE_DONE_AT) nextPhase();
    return true;
}

void Tutorial::nextPhase() {
    pauseTimer = 0;
    appearTimer = 1;
    nTrianglesInLine = 0;
    distanceCovered = 0;
    // The cycle is left, right, up. The rightward slide undoes the leftward one, and returning to
    // posStart after the upward one clears the shift, the climb and any rounding drift.
    switch (phase) {
        case MOVE_RIGHT:
            phase = MOVE_UP;
            moveHand({-UP_SHIFT, 0});
            break;
        case MOVE_UP:
            phase = MOVE_LEFT;
            appearTimer = 0;
            longPauseTimer = 1;
            gameObject().setLocalPosition(posStart);
            break;
        case MOVE_LEFT:
            phase = MOVE_RIGHT;
            break;
    }
}

void Tutorial::updateTriangles() {
    // The current phase picks the frames for all marks. This holds because a mark is gone after 17
    // shown steps, well before the pause ends and the phase changes.
    const engine::FrameList& frames =
        phase == MOVE_UP ? triangleVerticalSprites : triangleHorizontalSprites;
    for (auto it = triangles.rbegin(); it != triangles.rend();) {
        TRIANGLE& t = *it;
        if (t.timer > MARK_LAST_FRAME) {
            // Kept switched off for the next place one is needed: the fixed
            // step makes no objects in steady play.
            if (t.obj) {
                t.obj->setActive(false);
                spareMarks.push_back(t.obj);
            }
            // A reverse iterator's base is one past its element, so next(it).base() is the mark
            // itself; the loop then goes on with the mark before it.
            it = std::make_reverse_iterator(triangles.erase(std::next(it).base()));
            continue;
        }
        engine::showFrame(t.obj.get(), frames, t.timer);
        ++t.timer;
        ++it;
    }
}

void Tutorial::hide() { gameObject().setActive(false); }

// The marks are not children of the hand, so switching it off would not hide them by itself.
void Tutorial::onDisable() {
    for (auto it = triangles.rbegin(); it != triangles.rend(); ++it)
        if (it->obj) it->obj->setActive(false);
}

void Tutorial::showHand(std::int32_t frame) {
    if (!spriteRenderer) return;
    spriteRenderer->setEnabled(true);
    spriteRenderer->showFrame(handSprites, frame);
}

void Tutorial::moveHand(engine::Vec2 pixels) {
    const engine::Vec3 p = gameObject().localPosition();
    gameObject().setLocalPosition(
        {p.x + WorldUnits::pixels(pixels.x), p.y + WorldUnits::pixels(pixels.y), p.z});
}

// ---- the templates ----

namespace {

void buildHand(engine::GameObject& o) {
    engine::FrameList hand = engine::Resources::frameList("tutorial.handSprites");
    o.add<engine::SpriteRenderer>(engine::firstFrame(hand));
    o.add<Tutorial>(std::move(hand),
                    engine::Resources::frameList("tutorial.triangleHorizontalSprites"),
                    engine::Resources::frameList("tutorial.triangleVerticalSprites"));
}

void buildMark(engine::GameObject& o) { o.add<engine::SpriteRenderer>(); }

}  // namespace

void Tutorial::registerTemplate() {
    engine::Templates::add(std::string(TEMPLATE), buildHand);
    engine::Templates::add(std::string(TRIANGLE_TEMPLATE), buildMark);
}

}  // namespace quorvex
