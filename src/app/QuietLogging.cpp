#include "app/QuietLogging.h"

#include <QString>
#include <QtGlobal>

extern "C" {
#include <libavutil/log.h>
}

#include <cstdio>

namespace vocalyte {

namespace {

void dropRoutineMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

} // namespace

void silenceLibraryDiagnostics() {
    qInstallMessageHandler(dropRoutineMessages);
    av_log_set_level(AV_LOG_QUIET);
}

} // namespace vocalyte
