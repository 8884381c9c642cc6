#pragma once

namespace quorvex {

// Registers the interface's object templates ("glyph") with the engine.
void registerUiTemplates();

}  // namespace quorvex
