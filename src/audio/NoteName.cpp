#include "audio/NoteName.h"

#include <array>

namespace vocalyte {

QString noteName(qint64 note) {
    static constexpr std::array<const char*, 12> names = {"C",  "C#", "D",  "D#", "E",  "F",
                                                          "F#", "G",  "G#", "A",  "A#", "B"};
    // Floored division keeps notes below 0 in the same naming pattern instead of indexing out of range.
    qint64 octave = note / 12;
    qint64 index = note % 12;
    if (index < 0) {
        index += 12;
        --octave;
    }
    return QString::fromLatin1(names[static_cast<std::size_t>(index)]) + QString::number(octave - 1);
}

} // namespace vocalyte
