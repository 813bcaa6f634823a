/*
 * Turns library logging down at start-up and maps FFmpeg's level names to its numeric levels.
 */
#include "app/QuietLogging.h"

#include <QLoggingCategory>
#include <QString>

extern "C" {
#include <libavutil/log.h>
}

#include <array>
#include <utility>

namespace vocalyte {

void silenceLibraryDiagnostics() {
    // Rules set here rank below QT_LOGGING_RULES and QT_LOGGING_CONF, so the environment wins.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    // An unset variable gives an empty name, which ffmpegLogLevel turns into quiet.
    av_log_set_level(ffmpegLogLevel(qgetenv("VOCALYTE_FFMPEG_LOG")));
}

int ffmpegLogLevel(QByteArrayView name) {
    // Names match exactly and case-sensitively: "debug" gives AV_LOG_DEBUG, while "Debug" falls
    // through to AV_LOG_QUIET.
    static constexpr std::array<std::pair<const char*, int>, 9> levels{{
        {"quiet", AV_LOG_QUIET},
        {"panic", AV_LOG_PANIC},
        {"fatal", AV_LOG_FATAL},
        {"error", AV_LOG_ERROR},
        {"warning", AV_LOG_WARNING},
        {"info", AV_LOG_INFO},
        {"verbose", AV_LOG_VERBOSE},
        {"debug", AV_LOG_DEBUG},
        {"trace", AV_LOG_TRACE},
    }};
    for (const auto& [levelName, level] : levels) {
        if (name == levelName) {
            return level;
        }
    }
    return AV_LOG_QUIET;
}

} // namespace vocalyte
