#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.hpp"
#include "engine/Templates.hpp"
#include "game/RunStart.hpp"
#include "objects/CCTV.hpp"
#include "objects/NeonStar.hpp"
#include "objects/SimpleAnim.hpp"
#include "player/RunnerGame.hpp"

namespace quorvex::test {
namespace {

constexpr float CELL = 0.25f;

const engine::Sprite* shown(const engine::Component& c) {
    return c.gameObject().get<engine::SpriteRenderer>()->sprite();
}

std::ptrdiff_t indexIn(const engine::FrameList& list, const engine::Sprite* s) {
    const auto it = std::find(list.begin(), list.end(), s);
    return it == list.end() ? -1 : it - list.begin();
}

class Decorations : public RunnerGame {
protected:
    template <class T>
    T& make(std::string_view name, engine::Vec3 at = {}) {
        engine::GameObject* o =
            engine::Templates::instantiate(name, at, controller().currentRoom.get());
        EXPECT_NE(o, nullptr) << name;
        return *o->get<T>();
    }
    void putHero(engine::Vec3 world) { hero().gameObject().setPosition(world); }
};

// Angles below the horizontal to the right, from 30 to 150 degrees, in
// 13 frames; a mirrored camera counts them from the other side.
TEST(CameraAim, TheConeBelowGivesOneFrameInTenDegrees) {
    struct Case {
        engine::Vec2 target;
        std::int32_t frame, mirroredFrame;
    };
    const Case cases[] = {
        {{0, -1}, 6, 6},                             // straight below
        {{1, -1}, 1, 11},                            // 45 degrees
        {{-1, -1}, 10, 2},                           // 135 degrees
        {{1, -0.6f}, 0, 12},                         // about 31 degrees
        {{1, 0}, CCTV::OUTSIDE, CCTV::OUTSIDE},      // level with it
        {{1, -0.5f}, CCTV::OUTSIDE, CCTV::OUTSIDE},  // about 27 degrees
        {{-1, 0.2f}, CCTV::OUTSIDE, CCTV::OUTSIDE},  // above, to the left
        {{0, 1}, CCTV::OUTSIDE, CCTV::OUTSIDE},      // straight above
    };
    const engine::Vec2 eye{3, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y);
        const engine::Vec2 at{eye.x + c.target.x, eye.y + c.target.y};
        EXPECT_EQ(CCTV::targetFrame(eye, at, false), c.frame);
        EXPECT_EQ(CCTV::targetFrame(eye, at, true), c.mirroredFrame);
    }
}

TEST_F(Decorations, TheCameraTurnsAFramePerRenderedFrameToSixForACharacterStraightBelow) {
    start(boxRoom({"......@......."}));
    CCTV& camera = make<CCTV>("camera", {6 * CELL, -5 * CELL, 2});
    EXPECT_EQ(shown(camera), camera.animSprites[0]);
    const engine::Vec3 eye = camera.gameObject().position();

    // Level with the camera: it keeps its frame.
    putHero(eye + engine::Vec3{1, 0, 0});
    camera.update();
    EXPECT_EQ(camera.frame, 0);

    putHero(eye + engine::Vec3{0, -2, 0});
    for (int call = 1; call <= 8; ++call) {
        camera.update();
        EXPECT_EQ(camera.frame, std::min(call, 6)) << call;
    }
    EXPECT_EQ(shown(camera), camera.animSprites[6]);

    // Out of the cone above it, then a target one frame off: taken at once.
    putHero(eye + engine::Vec3{0, 2, 0});
    camera.update();
    EXPECT_EQ(camera.frame, 6);
    putHero(eye + engine::Vec3{-0.2f, -1, 0});  // about 101 degrees: frame 7
    camera.update();
    EXPECT_EQ(camera.frame, 7);
    EXPECT_EQ(shown(camera), camera.animSprites[7]);

    // A mirrored camera at rest turns toward 12 - 7.
    CCTV& mirrored = make<CCTV>("camera", {6 * CELL, -5 * CELL, 2});
    mirrored.setup(true);
    for (int call = 0; call < 8; ++call) mirrored.update();
    EXPECT_EQ(mirrored.frame, 5);
}

// The builder mirrors the cameras of a mirrored room (or cell).
TEST_F(Decorations, AMirroredRoomsCameraCountsItsFramesFromTheOtherSide) {
    Layout l = boxRoom({"......@.......", "..C..........."});
    l.objects = {{'C', "camera"}};
    std::string error;
    ASSERT_TRUE(RunStart::choose("start_dressed:mirror", {}, error)) << error;
    start(l);
    const CCTV* camera = nullptr;
    for (engine::GameObject* child : controller().currentRoom->children()) {
        if (const CCTV* c = child->get<CCTV>()) camera = c;
    }
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->flipped);
}

// Steady for its first 70 frames; then bursts of two to four flickers of
// six frames (0 to 5), at least 70 steady frames apart.
TEST_F(Decorations, ANeonStarFlickersInBurstsOfTwoToFourNeverWithinSeventyFrames) {
    start(boxRoom({"......@......."}));
    engine::Random::seed(11);
    NeonStar& star = make<NeonStar>("neon_star");
    std::vector<std::ptrdiff_t> shownFrames;
    for (int i = 0; i < 20000; ++i) {
        star.update();
        shownFrames.push_back(indexIn(star.animSprites, shown(star)));
    }
    int steady = 0, bursts = 0;
    std::size_t i = 0;
    while (i < shownFrames.size()) {
        if (shownFrames[i] == 5) {
            ++steady;
            ++i;
            continue;
        }
        ASSERT_GE(steady, 70) << "a burst at frame " << i;
        // A burst: whole flickers 0,1,2,3,4,5 back to back.
        int flickers = 0;
        while (i + 6 <= shownFrames.size() && shownFrames[i] == 0) {
            for (std::ptrdiff_t k = 0; k < 6; ++k)
                ASSERT_EQ(shownFrames[i + static_cast<std::size_t>(k)], k) << i;
            i += 6;
            ++flickers;
        }
        if (i + 6 > shownFrames.size()) break;
        EXPECT_GE(flickers, 2);
        EXPECT_LE(flickers, 4);
        ++bursts;
        steady = 0;
    }
    // One in 50 a frame after the steady 70: about 160 bursts.
    EXPECT_GT(bursts, 100);
}

struct PropCase {
    std::string_view name, list;
    bool pingPong;
    int frames;
};
constexpr PropCase PROPS[] = {
    {"flickering_light", "SimpleAnim.lightSprites", false, 28},
    {"compartment", "SimpleAnim.compartmentSprites", true, 12},
    {"dragonbot", "SimpleAnim.dragonbotSprites", true, 12},
    {"metroid", "SimpleAnim.metroidSprites", false, 24},
    {"tree", "SimpleAnim.treeSprites", true, 12},
    {"light", "SimpleAnim.light2Sprites", true, 12},
    {"smaller_light", "SimpleAnim.smallLight2Sprites", true, 12},
    {"robot_eyes", "SimpleAnim.robotEyesSprites", true, 12},
};

// Each prop of a layout, built by the builder, shows the frames of its own
// list: looping ones one every two steps of the room clock, ping-pong ones
// forward and back over 48 rendered frames, holding each end for four.
TEST_F(Decorations, EachPropOfALayoutPlaysItsOwnFrames) {
    Layout l = boxRoom({"......@.......", ".01234567....."});
    for (std::size_t k = 0; k < std::size(PROPS); ++k)
        l.objects[static_cast<char>('0' + k)] = std::string(PROPS[k].name);
    start(l);
    for (const PropCase& p : PROPS) {
        SCOPED_TRACE(p.name);
        const engine::FrameList& own = engine::Resources::frameList(p.list);
        ASSERT_EQ(own.size(), static_cast<std::size_t>(p.frames));
        const SimpleAnim* anim = nullptr;
        for (engine::GameObject* child : controller().currentRoom->children()) {
            const SimpleAnim* a = child->get<SimpleAnim>();
            if (a && a->animName == p.name) anim = a;
        }
        ASSERT_NE(anim, nullptr);
        std::vector<std::ptrdiff_t> seen;
        for (int frame = 0; frame < 100; ++frame) {
            frames(1);
            seen.push_back(indexIn(own, shown(*anim)));
            ASSERT_GE(seen.back(), 0) << "frame " << frame << " is not of its own list";
            if (!p.pingPong) {
                EXPECT_EQ(seen.back(), controller().timer / 2 % p.frames);
            }
        }
        if (!p.pingPong) continue;
        for (std::size_t k = 0; k + 48 < seen.size(); ++k) ASSERT_EQ(seen[k], seen[k + 48]) << k;
        // Over one cycle: 0 to 11 and back, each end frame four times running.
        const auto hold = std::adjacent_find(seen.begin(), seen.end(),
                                             [](auto a, auto b) { return a != 11 && b == 11; }) +
                          1;
        ASSERT_LT(hold + 4, seen.end());
        EXPECT_EQ(std::count(hold, hold + 4, 11), 4);
        EXPECT_NE(hold[4], 11);
        EXPECT_EQ(std::count(seen.begin(), seen.begin() + 48, 11), 4);
        EXPECT_EQ(std::count(seen.begin(), seen.begin() + 48, 5), 4);
    }
}

TEST_F(Decorations, APropOfAnotherNameShowsNothing) {
    start(boxRoom({"......@......."}));
    SimpleAnim& anim = make<SimpleAnim>("SimpleAnim");
    anim.setup("teapot");
    frames(3);
    EXPECT_EQ(shown(anim), nullptr);
}

}  // namespace
}  // namespace quorvex::test
