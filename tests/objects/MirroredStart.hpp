#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/RunStart.hpp"
#include "rooms/RoomCatalogue.hpp"

namespace quorvex::test {

// Makes the next game scene begin in the start room built mirrored, as
// `--room start_dressed:mirror` does; a RunnerGame's start room is its own
// layout.
inline void chooseMirroredStart() {
    std::string error;
    ASSERT_TRUE(RunStart::choose(
        std::string(RoomCatalogue::START_ROOM_NAME) + ":" + std::string(RunStart::MIRROR),
        std::nullopt, error))
        << error;
}

}  // namespace quorvex::test
