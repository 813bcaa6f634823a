#pragma once

namespace vocalyte::audio {

/// Whether the program may capture the microphone. On Linux there is no prompt: capture is granted when
/// an input device can be opened and denied otherwise.
enum class RecordPermission { denied, granted };

} // namespace vocalyte::audio
