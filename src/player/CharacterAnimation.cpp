/*
 * Picks the character's sprite from its state on each fixed step and plays the puff, wall impact
 * and magnet field effects. An effect's timer is 0 when idle; setting it to 1 starts the effect,
 * and its animate method counts it up, then resets it and hides the picture. The sprite is chosen
 * before the step probes the ground, so it shows the state the previous step left.
 */
#include <algorithm>

#include "game/GameController.hpp"
#include "player/Character.hpp"
#include "player/GameSound.hpp"

namespace quorvex {

namespace {
constexpr std::int32_t MAGNET_FIELD_END = 5;
constexpr std::int32_t PUFF_END = 15;  // landingPuffTimer value that hides the puff
constexpr std::int32_t WALL_IMPACT_END = 10;

std::int32_t clock() {
    const GameController* gc = GameController::instance.get();
    return gc ? gc->timer : 0;
}
}  // namespace

void Character::showFrame(const engine::FrameList& list, std::int32_t index) {
    if (engine::SpriteRenderer* display = spriteRenderer.get()) display->showFrame(list, index);
}

void Character::animationControl() {
    const std::int32_t t = clock();
    const auto looped = [](const engine::FrameList& list, std::int32_t i) {
        // An empty list would otherwise mean a remainder by zero.
        return list.empty() ? 0 : i % static_cast<std::int32_t>(list.size());
    };
    const auto held = [](const engine::FrameList& list, std::int32_t i) {
        return std::min(i, static_cast<std::int32_t>(list.size()) - 1);
    };
    if (deadTimer >= 1) {
        if (hasPowerup(EXTRA_HIT) && armoured) {
            showFrame(naked_knight_hitSprites, 0);
        } else {
            showFrame(deadSprites, looped(deadSprites, t / 2));
        }
        return;
    }
    if (grounded || character == CLIVE) {
        const auto getUp = static_cast<std::int32_t>(getUpSprites.size());
        if (getUp > 0) {
            // groundedTimer is 1 after the landing step, so a three-frame list plays frames 0, 1
            // and 2 on timers 1 to 3.
            if (groundedTimer >= 1 && groundedTimer <= getUp) {
                showFrame(getUpSprites, groundedTimer - 1);
            } else {
                showFrame(runSprites, looped(runSprites, static_cast<std::int32_t>(t * 1.2f)));
            }
        } else {
            showFrame(runSprites, looped(runSprites, t / 2));
        }
        animFallTimer = 0;
        // Comes after the run frame so that the dash frame replaces it.
        if (hasPowerup(DASH) && dashTimer >= 1) {
            showFrame(mr_smooth_dashSprites, dashTimer - 1);
        }
        return;
    }
    // MR_SMOOTH changes to the fall frames once the jump list has played at two steps a frame:
    // with 4 frames, from notGroundedTimer 9 on, even while still rising.
    const bool falling =
        velocity().y < 0 || (character == MR_SMOOTH &&
                             notGroundedTimer > 2 * static_cast<std::int32_t>(jumpSprites.size()));
    if (falling) {
        showFrame(fallSprites,
                  fallLoop ? looped(fallSprites, t / 2) : held(fallSprites, animFallTimer / 2));
        ++animFallTimer;
    } else {
        animFallTimer = 0;
        // The air jump in requestJump() sets notGroundedTimer back to 1, which replays a held list
        // from frame 0.
        showFrame(jumpSprites, jumpLoop ? looped(jumpSprites, t / 2)
                                        : held(jumpSprites, (notGroundedTimer - 1) / 2));
    }
}

void Character::animateLandingPuff() {
    if (landingPuffTimer < 1) return;
    const std::int32_t t = landingPuffTimer++;
    engine::SpriteRenderer* puff = puffRenderer.get();
    // Timers 1 to 13 show frames 0 to 12 and the next step hides the puff; until then landed()
    // starts no other.
    if (landingPuffTimer >= PUFF_END) {
        landingPuffTimer = 0;
        if (puff) puff->setEnabled(false);
    } else if (puff) {
        puff->showFrame(landingPuffSprites, t - 1);
    }
}

void Character::animateWallImpact() {
    if (wallImpactTimer < 1) return;
    GameController* gc = GameController::instance.get();
    engine::GameObject* impact = gc ? gc->wallImpact.get() : nullptr;
    engine::showFrame(impact, wallImpactSprites, wallImpactTimer / 2);
    if (++wallImpactTimer >= WALL_IMPACT_END) {
        // requestJump() refuses another wall jump until this is 0, so it resets even without an
        // impact object.
        wallImpactTimer = 0;
        if (impact) impact->setActive(false);
    }
}

void Character::activateMagnetField() {
    // A call while the field is showing restarts the count and so prolongs it.
    magnetFieldEndTimer = 1;
    if (magnetField) {
        if (auto* field = magnetField->get<engine::SpriteRenderer>()) field->setEnabled(true);
    }
}

void Character::animateMagnetField() {
    if (magnetFieldEndTimer < 1) return;
    engine::SpriteRenderer* field =
        magnetField ? magnetField->get<engine::SpriteRenderer>() : nullptr;
    if (field && !magnetFieldSprites.empty()) {
        field->setSprite(
            magnetFieldSprites[static_cast<std::size_t>(clock()) % magnetFieldSprites.size()]);
    }
    if (++magnetFieldEndTimer >= MAGNET_FIELD_END) {
        magnetFieldEndTimer = 0;
        if (field) field->setEnabled(false);
        stopGameSound(&Persistent::magnetAudioClip);
    }
}

}  // namespace quorvex
