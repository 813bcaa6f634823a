#pragma once

#include <QString>

namespace vocalyte {

/// The name of a MIDI note with sharps and its octave, such as "C4" for 60 or "F#3" for 54.
QString noteName(qint64 note);

} // namespace vocalyte
