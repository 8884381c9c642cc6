#pragma once
#include "game/Persistent.hpp"

namespace quorvex {

// Plays one of the game's clips (a field of Persistent) once through the
// sound manager. Silent while either of the two does not exist, as in tests
// that build a room without the whole game around it.
void playGameSound(Persistent::Clip Persistent::*clip, float volume);
void stopGameSound(Persistent::Clip Persistent::*clip);

}  // namespace quorvex
