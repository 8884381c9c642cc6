#pragma once

namespace quorvex {

// Registers the scene services' object templates ("sound_manager",
// "transition", "loading_anim") with the engine.
void registerSceneTemplates();

}  // namespace quorvex
