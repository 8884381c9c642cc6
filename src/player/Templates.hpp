#pragma once

namespace quorvex {

// Registers the character's template ("blue_rodent"). Call after the room
// object templates: a later registration replaces an earlier one of the name.
void registerPlayerTemplates();

}  // namespace quorvex
