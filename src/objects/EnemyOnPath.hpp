#pragma once
#include <cstdint>
#include <string_view>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"
#include "objects/PathCreature.hpp"

namespace quorvex {

class Character;
class Room;
struct TemplateArt;

// The walker: patrols its path. Variants 1 and 2 only walk; variant 3 looks
// along its row of cells and, seeing the character, charges, turning round
// on the spot when the character gets behind it.
class EnemyOnPath : public PathCreature {
public:
    static constexpr std::string_view TEMPLATE = "enemy1";
    static constexpr float CRUISE_SPEED = 0.01f;  // units per step
    static constexpr float FAST_SPEED = 0.028f;
    static constexpr std::int32_t CHARGER = 3;  // the variant that looks and charges
    static constexpr std::int32_t WALK_FRAMES = 12;
    static constexpr std::int32_t TURN_END = 32;  // turnTimer that ends a turn
    // fastEndTimer that ends a charge, counted from the step sight was lost.
    static constexpr std::int32_t FAST_END = 40;
    static constexpr std::int32_t ALERT_START = 100;  // fastAlertSoundTimer at creation
    static constexpr std::int32_t ALERT_GAP = 60;     // steps the alert stays quiet after sounding
    static constexpr float ALERT_VOLUME = 0.5f;
    // Rows above or below its own where it still sees the character.
    static constexpr std::int32_t SIGHT_ROWS = 1;

    engine::FrameList animSprites1, animSprites2, animSprites3;  // variant 3: charging
    engine::FrameList inactiveSprites3;                          // variant 3 cruising
    engine::FrameList turnSprites;
    std::int32_t variant = 1;
    std::int32_t turnTimer = 0;  // 0, or 1 to 31 while turning
    std::int32_t fastAlertSoundTimer = ALERT_START;
    engine::Ref<Character> character;
    // Variant 3 only: its room, for the cells it looks along.
    engine::Ref<engine::GameObject> room;
    engine::Ref<Room> roomScript;
    bool fastMode = false;
    std::int32_t fastEndTimer = 0;  // 0, or counting after sight was lost

    explicit EnemyOnPath(const TemplateArt& art);
    static void registerTemplate();

    void setVariant(std::int32_t v) { variant = v; }
    void setupVariant(std::int32_t v) override { setVariant(v); }
    // Whether it sees the character along its row, either way up to the
    // first wall; only a grounded character, unless it is charging already.
    bool playerInLineOfSight() const;

    void fixedUpdate() override;

private:
    void start() override;
    void turnStep();
    void watch();
    void turnIfPassed();
    const engine::FrameList& walkFrames() const;
    bool blocks(std::int32_t column, std::int32_t row) const;
};

}  // namespace quorvex
