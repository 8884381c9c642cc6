#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/World.hpp"
#include "player/TouchTargets.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

class Character;
struct TemplateArt;

// A coin of a room: spins, is collected when the character touches it (the
// character's contact handler asks), and flies to a character that carries
// the coin magnet.
class Coin : public engine::Component, public Collectible {
public:
    static constexpr std::string_view TEMPLATE = "coin";
    static constexpr std::int32_t SPARKLE_END = 9;  // collectTimer value that removes the coin
    static constexpr std::int32_t DROP_AT = 2;      // collectTimer value that drops it
    static constexpr float DROP = WorldUnits::pixels(16);  // units: the sparkle frames sit lower
    // Centre-pivoted, the coin settles this far (units) above its cell's centre.
    static constexpr float SPOT_LIFT = WorldUnits::pixels(4);
    static constexpr float START_SPEED = 0.01f;  // magnet flight, units per step
    static constexpr float SPEED_STEP = 0.002f;
    static constexpr float TOP_SPEED = 0.05f;
    static constexpr std::int32_t ROOM_COIN_ACHIEVEMENT = 5;
    static constexpr std::int32_t ALL_COINS_SCORE = 10;

    engine::FrameList animSprites;       // 29 frames of the spin
    engine::FrameList collectedSprites;  // 8 frames of the sparkle
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::int32_t timer = 0;
    std::int32_t collectTimer = 0;
    float speed = START_SPEED;

    explicit Coin(const TemplateArt& art);
    static void registerTemplate();

    void fixedUpdate() override;
    void update() override;
    void collect() override;

private:
    void start();
    void attract();
    bool started_ = false;
};

}  // namespace quorvex
