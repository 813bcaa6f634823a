#pragma once

#include <QByteArrayView>

namespace vocalyte {

/// The program is quiet by default: Qt's debug, info and warning messages and FFmpeg's log are off
/// (device probing and decoder notes mean nothing to a player). Critical and fatal Qt messages still
/// go out. A user who needs to see why a device stays silent turns them back on: `QT_LOGGING_RULES`
/// overrides these defaults as Qt documents, and `VOCALYTE_FFMPEG_LOG` sets FFmpeg's level by name.
void silenceLibraryDiagnostics();

/// FFmpeg's log level for one of its level names ("quiet", "panic", "fatal", "error", "warning",
/// "info", "verbose", "debug", "trace"); quiet for anything else, an empty name included.
int ffmpegLogLevel(QByteArrayView name);

} // namespace vocalyte
