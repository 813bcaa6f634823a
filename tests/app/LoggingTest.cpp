/*
 * Checks that the program prints no Qt category log lines unless `QT_LOGGING_RULES` asks for them.
 * It uses a data home whose store cannot be made, so each run stops at the store report. It also
 * checks `ffmpegLogLevel`, which maps level names onto libavutil's log levels.
 */
#include "ProgramRun.h"
#include "app/QuietLogging.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

namespace {

/// A data home whose store cannot be made, so that the program starts Qt and reports.
struct UnusableDataHome {
    UnusableDataHome() {
        // A file is created where the data folder would go, so creating the store fails. The file
        // closes when the constructor ends, and only its path is kept.
        QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        path = blocker.fileName();
    }
    QTemporaryDir folder;
    QString path;
};

// The multiline option makes `^` match at each line start, so any line beginning with a "qt."
// category name and ": " counts.
bool hasCategoryLines(const QString& standardError) {
    return standardError.contains(
        QRegularExpression(QStringLiteral("^qt\\.[a-z.]+: "), QRegularExpression::MultilineOption));
}

} // namespace

TEST(LoggingTest, TheProgramIsQuietUntilQtLoggingRulesAskForMessages) {
    const UnusableDataHome dataHome;

    const ProgramRun quiet = runUntilStoreFailure(dataHome.path);
    EXPECT_FALSE(hasCategoryLines(quiet.standardError)) << quiet.standardError.toStdString();
    EXPECT_TRUE(quiet.standardError.contains(QStringLiteral("Could not create ModelContainer: ")));

    QProcessEnvironment rules;
    rules.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.*.debug=true"));
    // The same unusable data home, now with debug output enabled for every qt category.
    const ProgramRun told = runUntilStoreFailure(dataHome.path, rules);
    EXPECT_TRUE(hasCategoryLines(told.standardError)) << told.standardError.toStdString();
}

// Only exact lowercase names are recognised. The empty name, the uppercase "WARNING" and an
// unknown name all give the quiet level.
TEST(LoggingTest, FfmpegLevelsAreNamedAsFfmpegNamesThem) {
    const struct {
        const char* name;
        int level;
    } cases[] = {
        {"", AV_LOG_QUIET},          {"quiet", AV_LOG_QUIET},   {"error", AV_LOG_ERROR},
        {"warning", AV_LOG_WARNING}, {"info", AV_LOG_INFO},     {"debug", AV_LOG_DEBUG},
        {"trace", AV_LOG_TRACE},     {"WARNING", AV_LOG_QUIET}, {"loud", AV_LOG_QUIET},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vocalyte::ffmpegLogLevel(c.name), c.level) << c.name;
    }
}
