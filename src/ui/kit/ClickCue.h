#pragma once

#include <functional>

namespace vocalyte {

/// The click cue of the primary buttons, played just before their action. The program's plays the
/// button sound; tests pass their own.
using ClickCue = std::function<void()>;

} // namespace vocalyte
