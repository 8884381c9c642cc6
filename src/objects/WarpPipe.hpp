#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"
#include "player/TouchTargets.hpp"
#include "rooms/TileSetup.hpp"

namespace quorvex {

struct TemplateArt;

// One end of a connected pair of pipes: the character or a spike ball that
// touches its "teleporter" comes out of the partner pipe, facing the way the
// partner's mouth points.
class WarpPipe : public engine::Component, public TileSetup, public WarpEntrance {
public:
    static constexpr std::array<std::string_view, 4> TEMPLATES = {"warp_pipe1", "warp_pipe2",
                                                                  "warp_pipe3", "warp_pipe4"};
    static constexpr std::int32_t SIDEWAYS_SWIPE_PAUSE = 12;  // steps, out of an upright pipe
    static constexpr float WARP_VOLUME = 0.5f;

    engine::Ref<engine::GameObject> teleporter;  // the trigger at its mouth
    engine::Vec2 exit;              // the partner's column and row, as this room places it
    std::int32_t rotationExit = 0;  // the partner's rotation, as this room turns it

    explicit WarpPipe(const TemplateArt& art);
    static void registerTemplates();

    void onCreate() override;
    void connect(engine::Vec2 e) override { exit = e; }
    // `r` is the partner's rotation as the layout has it.
    void setup(std::int32_t r);
    void setupWarpPipe(std::int32_t partnerRotation) override { setup(partnerRotation); }
    void warp(engine::GameObject& obj) override;
};

}  // namespace quorvex
