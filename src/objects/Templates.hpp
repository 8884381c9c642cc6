#pragma once

namespace quorvex {

// Registers the template of every room object a layout can name, and the
// character's, with the engine. Objects whose behaviour comes later already
// carry their art, colliders, label and layer, so every layout builds whole.
void registerObjectTemplates();

}  // namespace quorvex
