#include "platform/store/StoreLocation.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace vocalyte::store {

namespace {

// Every SQLite database file starts with these 16 bytes.
constexpr char sqliteHeader[] = "SQLite format 3";

// Link chains longer than this are loops; the system gives up at the same depth.
constexpr int maximumLinkDepth = 40;

// True for anything at `path`, a link included, whether or not it leads anywhere.
bool entryExists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// `path` and, when it is a link, every place the chain of links leads, the last one possibly missing.
std::vector<QString> pathAndLinkTargets(const QString& path) {
    std::vector<QString> paths{path};
    for (int depth = 0; depth < maximumLinkDepth; ++depth) {
        const QFileInfo entry(paths.back());
        if (!entry.isSymLink()) {
            break;
        }
        paths.push_back(entry.symLinkTarget());
    }
    return paths;
}

} // namespace

QString locationProblem(const QFileInfo& file) {
    const QString folder = file.absolutePath();
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder)) {
        return QStringLiteral("The folder “%1” could not be created.").arg(QDir::toNativeSeparators(folder));
    }
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir() || !folderInfo.isWritable()) {
        return QStringLiteral("The folder “%1” is not writable.").arg(QDir::toNativeSeparators(folder));
    }
    if (!file.exists()) {
        return {};
    }
    if (!file.isFile() || !file.isReadable() || !file.isWritable()) {
        return QStringLiteral("The file “%1” cannot be read and written.")
            .arg(QDir::toNativeSeparators(file.filePath()));
    }
    QFile probe(file.filePath());
    if (!probe.open(QIODevice::ReadOnly)) {
        return QStringLiteral("The file “%1” cannot be read.").arg(QDir::toNativeSeparators(file.filePath()));
    }
    const QByteArray start = probe.read(sizeof sqliteHeader);
    if (!start.isEmpty() && start != QByteArray(sqliteHeader, sizeof sqliteHeader)) {
        return QStringLiteral("The file “%1” is not a database.")
            .arg(QDir::toNativeSeparators(file.filePath()));
    }
    return {};
}

FilesBeforeOpening::FilesBeforeOpening(const QString& path) {
    for (const QString& database : pathAndLinkTargets(path)) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QString candidate = database + QLatin1String(suffix);
            if (!entryExists(candidate)) {
                m_absent.push_back(candidate);
            }
        }
    }
}

void FilesBeforeOpening::removeCreated() const {
    for (const QString& path : m_absent) {
        QFile::remove(path);
    }
}

} // namespace vocalyte::store
