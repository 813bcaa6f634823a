/*
 * Maps each sound effect to the fixed resource name that SoundBank looks up with the "mp3"
 * extension.
 */
#include "audio/SoundEffect.h"

namespace vocalyte {

QString soundResourceName(SoundEffect effect) {
    switch (effect) {
    case SoundEffect::bgm:
        return QStringLiteral("BGM");
    case SoundEffect::spinning:
        return QStringLiteral("spinning");
    case SoundEffect::timerTick:
        return QStringLiteral("timer tick");
    case SoundEffect::buzzButton:
        return QStringLiteral("buzz button");
    case SoundEffect::highScore:
        return QStringLiteral("high score");
    case SoundEffect::midScore:
        return QStringLiteral("mid score");
    case SoundEffect::poorScore:
        return QStringLiteral("poor score");
    case SoundEffect::finalLeaderboard:
        return QStringLiteral("final leaderboard");
    }
    // Reached only for a value outside the enumerators, which yields an empty name.
    return {};
}

} // namespace vocalyte
