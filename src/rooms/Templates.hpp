#pragma once

namespace quorvex {

// Registers the room structure templates with the engine: "room" (the root
// of a built room, carrying its Room), "tile_small" (a wall piece) and
// "background_tile" (a backdrop piece); the builder gives the pieces their
// sprites.
void registerRoomTemplates();

}  // namespace quorvex
