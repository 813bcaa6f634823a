#pragma once

namespace vocalyte {

/// The microphone mode that goes with a playback source: `beforePrepare` runs the microphone with voice
/// processing on (the track plays through our own engine, so its echo can be cancelled), `afterPrepare`
/// with it off (the track plays through a player we cannot tap).
enum class MicrophoneMode { beforePrepare, afterPrepare };

} // namespace vocalyte
