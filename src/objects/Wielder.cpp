/*
 * Moves a backdrop figure round a square with two counters: moveTimer picks the leg, and
 * wieldTimer, while not zero, halts the walk and picks the torch frame. Both advance in
 * fixedUpdate, after a one-time placement done by whichever callback runs first.
 */
#include "objects/Wielder.hpp"

#include "engine/Transform2D.hpp"
#include "rooms/Labels.hpp"
#include "rooms/Room.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {
constexpr TemplateDef WIELDER = {
    .name = Wielder::TEMPLATE, .frameList = "wielder.sprites", .label = Labels::BACKGROUND};
}  // namespace

Wielder::Wielder(const TemplateArt& art)
    : spriteRenderer(art.spriteRenderer), sprites(art.frames) {}

void Wielder::registerTemplate() { registerComponentTemplate<Wielder>(WIELDER); }

// Once the builder has placed it: the builder puts it on its cell like a
// cell-sized picture.
void Wielder::startOnce() {
    // A second pass would add LIFT and the mirror shift again.
    if (started_) return;
    started_ = true;
    engine::GameObject& o = gameObject();
    parent.reset(o.parent());
    roomScript.reset(parent ? parent->get<Room>() : nullptr);
    const bool mirrored = roomScript && roomScript->flipped;
    o.setPosition(o.position() + engine::Vec3{mirrored ? MIRROR_SHIFT : 0, LIFT, 0});
    startPos = o.position();
}

void Wielder::fixedUpdate() {
    startOnce();
    if (wieldTimer != 0) {
        if (spriteRenderer) spriteRenderer->showFrame(sprites, wieldTimer / 2);
        if (++wieldTimer == WIELD_END) {
            wieldTimer = 0;
            if (spriteRenderer) spriteRenderer->showFrame(sprites, 0);
        }
    } else {
        walk();
    }
    // The step that ends a wield gets past here, so moveTimer leaves 40 or 80, where walk() has no
    // leg.
    if (wieldTimer != 0) return;
    const std::int32_t before = moveTimer++;
    if (before == LEFT_END - 1 || before == RIGHT_END - 1) wieldTimer = 1;
    // The first round goes down 20 steps (0 to 19) but up only 19 (41 to 59); returning to
    // startPos drops the extra pixel.
    if (before == RIGHT_END - 1) gameObject().setPosition(startPos);
}

// Along its own axes, which a mirrored room mirrors.
void Wielder::walk() {
    engine::Vec2 step{};
    if (moveTimer < DOWN_END) {
        step = {0, -speed};
    } else if (moveTimer > DOWN_END && moveTimer < LEFT_END) {
        step = {-speed, 0};
    } else if (moveTimer > LEFT_END && moveTimer < UP_END) {
        step = {0, speed};
    } else if (moveTimer > UP_END && moveTimer < RIGHT_END) {
        step = {speed, 0};
    } else if (moveTimer == ROUND_END) {
        // fixedUpdate increments it straight after, so later rounds begin at 1.
        moveTimer = 0;
    }
    engine::GameObject& o = gameObject();
    const engine::Vec2 move =
        engine::Transform2D::fromTRS(o.localPosition(), o.localRotation(), o.localScale())
            .applyVector(step);
    o.setLocalPosition(o.localPosition() + engine::Vec3{move.x, move.y, 0});
}

}  // namespace quorvex
