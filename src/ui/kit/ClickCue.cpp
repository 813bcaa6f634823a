#include "ui/kit/ClickCue.h"

namespace vocalyte {

ClickCue programClickCue() {
    // Sound playback is not part of the program yet; the buttons stay silent until it is.
    return [] {};
}

} // namespace vocalyte
