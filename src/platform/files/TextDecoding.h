#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vocalyte::files {

/// The text of a file's bytes, trying UTF-8, then UTF-16, then Windows-1252; none when none of them
/// reads the bytes.
///
/// Each decoder rejects bytes it cannot convert, and text that would hold U+0000, which no text
/// file holds. UTF-16 follows its byte-order mark. Without one it is tried only when the bytes hold
/// a zero byte, since plain-text UTF-16 always has some (every character below U+0100 has one),
/// while 8-bit text never has any; without that rule nearly every even-length Windows-1252 text
/// would pass for UTF-16. The zero bytes also give the byte order: big-endian when more of them
/// stand first in their pair, otherwise little-endian (what Windows editors write).
std::optional<QString> decodeText(const QByteArray& bytes);

} // namespace vocalyte::files
