/*
 * Plays one of eight background animations on a single sprite renderer. setup() looks the name up
 * in PROPS and points frames at the matching list in the same object; until then update() does
 * nothing. Looping props derive their picture from the controller's timer alone, while ping-pong
 * props step their own counter and direction.
 */
#include "objects/SimpleAnim.hpp"

#include "game/GameController.hpp"
#include "rooms/TemplateDef.hpp"

namespace quorvex {

namespace {
constexpr TemplateDef PROP = {.name = SimpleAnim::TEMPLATE, .frameList = "SimpleAnim.lightSprites"};

struct Prop {
    std::string_view name;
    // A pointer to member, so one constant table serves every instance; setup() binds it to the
    // list of its own object.
    engine::FrameList SimpleAnim::*frames;
    std::int32_t frameRatio;
    std::int32_t totalFrames;
    bool forwardBackward;
};
constexpr Prop PROPS[] = {
    {"flickering_light", &SimpleAnim::lightSprites, 2, 28, false},
    {"compartment", &SimpleAnim::compartmentSprites, 2, 12, true},
    {"dragonbot", &SimpleAnim::dragonbotSprites, 2, 12, true},
    {"metroid", &SimpleAnim::metroidSprites, 2, 24, false},
    {"tree", &SimpleAnim::treeSprites, 2, 12, true},
    {"light", &SimpleAnim::light2Sprites, 2, 12, true},
    {"smaller_light", &SimpleAnim::smallLight2Sprites, 2, 12, true},
    {"robot_eyes", &SimpleAnim::robotEyesSprites, 2, 12, true},
};

engine::FrameList list(std::string_view name) {
    return engine::Resources::frameList("SimpleAnim." + std::string(name));
}
}  // namespace

SimpleAnim::SimpleAnim(const TemplateArt& art)
    : lightSprites(art.frames),
      compartmentSprites(list("compartmentSprites")),
      dragonbotSprites(list("dragonbotSprites")),
      metroidSprites(list("metroidSprites")),
      treeSprites(list("treeSprites")),
      light2Sprites(list("light2Sprites")),
      smallLight2Sprites(list("smallLight2Sprites")),
      robotEyesSprites(list("robotEyesSprites")),
      spriteRenderer(art.spriteRenderer) {}

void SimpleAnim::registerTemplate() { registerComponentTemplate<SimpleAnim>(PROP); }

// Shows the prop's first frame at once, so that no other prop's picture
// stands in for it before its first frame.
void SimpleAnim::setup(std::string_view n) {
    animName = n;
    frames = nullptr;
    for (const Prop& p : PROPS) {
        if (p.name != n) continue;
        frames = &(this->*p.frames);
        frameRatio = p.frameRatio;
        totalFrames = p.totalFrames;
        if (p.forwardBackward) forwardBackwardFrames = true;
    }
    if (frames) {
        spriteRenderer->showFrame(*frames, 0);
    } else {
        spriteRenderer->setSprite(nullptr);
    }
}

void SimpleAnim::update() {
    if (!frames) return;
    if (!forwardBackwardFrames) {
        const GameController* gc = GameController::instance.get();
        const std::int32_t t = gc ? gc->timer : 0;
        // For flickering_light, with ratio 2 and 28 frames, timer 55 shows frame 27 and 56 is back
        // at frame 0.
        spriteRenderer->showFrame(*frames, (t / frameRatio) % totalFrames);
        return;
    }
    spriteRenderer->showFrame(*frames, frame / frameRatio);
    if (forward) {
        // With ratio 2 and 12 frames the counter runs from 0 to 23. On reaching 24 it steps back
        // to 23, so counts 22, 23, 23, 22 keep frame 11 up for four rendered frames.
        if (++frame == frameRatio * totalFrames) {
            forward = false;
            --frame;
        }
    } else if (--frame < 0) {
        // Count 0 is likewise shown twice at the turn, so frame 0 lasts four rendered frames too,
        // except on the first pass, where it lasts two.
        forward = true;
        frame = 0;
    }
}

}  // namespace quorvex
