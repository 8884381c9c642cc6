/*
 * Starts and stops clips picked by pointer to a Persistent field, looking up both singletons
 * afresh on each call, so a missing one or an unset clip makes the call do nothing.
 */
#include "player/GameSound.hpp"

#include "services/SoundManager.hpp"

namespace quorvex {

void playGameSound(Persistent::Clip Persistent::*clip, float volume) {
    Persistent* persistent = Persistent::instance.get();
    SoundManager* sound = SoundManager::instance.get();
    if (persistent && sound && persistent->*clip)
        sound->playSound(persistent->*clip, volume, false);
}

void stopGameSound(Persistent::Clip Persistent::*clip) {
    Persistent* persistent = Persistent::instance.get();
    SoundManager* sound = SoundManager::instance.get();
    if (persistent && sound && persistent->*clip) sound->stopSound(persistent->*clip);
}

}  // namespace quorvex
