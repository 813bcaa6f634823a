#pragma once

#include <functional>

namespace vocalyte {

/// The click cue of the primary buttons, played just before their action.
using ClickCue = std::function<void()>;

/// The program's click cue: the button sound through the shared sound manager, at volume 0.9.
ClickCue programClickCue();

} // namespace vocalyte
