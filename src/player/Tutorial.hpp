#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/Templates.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"

namespace engine {
class SpriteRenderer;
}

namespace quorvex {

// A hand that shows a first-time player the three swipes, left, right and
// up: it fades in, slides with an accelerating and braking motion leaving a
// trail of fading marks, fades out and pauses; after the upward one it goes
// back to its start and waits longer. It hides for good once the player has
// made all three swipes and scored a room. The hand hangs from the view and
// its marks do too, so both stay on screen while the camera moves. Counts
// fixed steps; distances in pixels.
//
// Deactivating its object (hide(), or the game controller switching it off
// after a room change) takes its live marks off the screen with it.
class Tutorial : public engine::Component {
public:
    enum PHASES : std::int32_t { MOVE_RIGHT = 0, MOVE_LEFT = 1, MOVE_UP = 2 };

    struct TRIANGLE {
        engine::Ref<engine::GameObject> obj;
        std::int32_t timer = 0;  // steps since it was made
    };

    static constexpr std::string_view TEMPLATE = "tutorial";
    static constexpr std::string_view TRIANGLE_TEMPLATE = "tutorial_triangle";

    static constexpr std::int32_t LONG_PAUSE_STEPS = 160;  // longPauseTimer value that ends it
    static constexpr std::int32_t APPEAR_SHOWN_AT = 2;     // appearTimer: the first hand frame
    static constexpr std::int32_t APPEAR_DONE_AT = 7;      // appearTimer: the hand is solid
    static constexpr std::int32_t ACCELERATE_UNTIL = 31;   // moveTimer: braking from here
    static constexpr float ACCELERATION = 0.2f;            // pixels per step, per step
    static constexpr float BRAKING = 0.3f;
    static constexpr float MAX_SPEED = 3.8f;           // pixels per step
    static constexpr float MARK_SPACING = 18;          // pixels between trail marks
    static constexpr std::int32_t FADE_OUT_UNTIL = 7;  // pauseTimer: last faded frame shown
    static constexpr std::int32_t HAND_HIDDEN_AT = 8;
    static constexpr std::int32_t PAUSE_DONE_AT = 35;
    static constexpr float UP_SHIFT = 40;  // pixels left before the upward demonstration
    static constexpr std::int32_t MARK_LAST_FRAME = 16;

    Tutorial(engine::FrameList handSprites, engine::FrameList triangleHorizontalSprites,
             engine::FrameList triangleVerticalSprites);

    // Registers the hand ("tutorial") and its trail mark.
    static void registerTemplate();

    engine::FrameList handSprites;  // 6 frames, faint to solid
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::FrameList triangleHorizontalSprites;  // 17 frames of a mark fading
    engine::FrameList triangleVerticalSprites;
    const engine::ObjectTemplate* trianglePrefab = nullptr;
    std::vector<TRIANGLE> triangles;
    std::vector<engine::Ref<engine::GameObject>> spareMarks;  // faded out, switched off
    std::int32_t nTrianglesInLine = 0;
    std::int32_t appearTimer = 0;
    std::int32_t moveTimer = 0;
    std::int32_t pauseTimer = 0;
    std::int32_t longPauseTimer = 1;
    float speed = 0;
    float distanceCovered = 0;
    engine::Vec3 posStart;
    PHASES phase = MOVE_LEFT;

    void onCreate() override;
    void fixedUpdate() override;
    void onDisable() override;

    void hide();
    void updateTriangles();

private:
    void runLongPause();
    void runAppear();
    void runSlide();
    void leaveMark();
    // A spare mark moved to `at` and switched on, or a new one there.
    engine::GameObject& takeMark(engine::Vec3 at);
    // False once the tutorial has hidden itself.
    bool runPause();
    void nextPhase();
    void showHand(std::int32_t frame);
    void moveHand(engine::Vec2 pixels);
};

}  // namespace quorvex
