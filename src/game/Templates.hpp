#pragma once

namespace quorvex {

// Registers the game flow's object templates ("persistent") with the engine.
void registerGameTemplates();

}  // namespace quorvex
