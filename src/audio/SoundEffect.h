#pragma once

#include <QString>

#include <array>

namespace vocalyte {

/// The eight sounds of the application, each an "mp3" resource.
enum class SoundEffect {
    bgm,
    spinning,
    timerTick,
    buzzButton,
    highScore,
    midScore,
    poorScore,
    finalLeaderboard
};

inline constexpr std::array<SoundEffect, 8> allSoundEffects{
    SoundEffect::bgm,       SoundEffect::spinning, SoundEffect::timerTick, SoundEffect::buzzButton,
    SoundEffect::highScore, SoundEffect::midScore, SoundEffect::poorScore, SoundEffect::finalLeaderboard};

/// The resource name of `effect`, without its "mp3" extension.
QString soundResourceName(SoundEffect effect);

} // namespace vocalyte
