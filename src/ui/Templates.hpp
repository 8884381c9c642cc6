#pragma once

namespace quorvex {

// Registers the interface's object templates ("glyph", "score_panel") with the engine.
void registerUiTemplates();

}  // namespace quorvex
