/*
 * Builds the program's click cue: a closure that plays the button sound effect.
 */
#include "ui/kit/ClickCue.h"

#include "audio/SoundManager.h"

namespace vocalyte {

ClickCue programClickCue() {
    return [] { SoundManager::shared().playSFX(SoundEffect::buzzButton, 0.9f); };
}

} // namespace vocalyte
