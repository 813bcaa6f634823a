/*
 * Checks that a file reference is made only for an existing regular file, and that it resolves to
 * the file's canonical path even when made through a symbolic link. Once the file is removed,
 * resolving fails but recordedPath still gives the path that was stored. Both resolve and
 * recordedPath must refuse byte records that are not well formed. Each test works in its own
 * temporary directory, which is removed when the test ends.
 */
#include "platform/files/FileReference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace FileReference = vocalyte::files::FileReference;

namespace {

// Writes one byte so the file exists, then returns its canonical path. canonicalFilePath gives an
// empty string for a file that does not exist, so a failed open also shows up in the later
// comparisons.
QString writeFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

TEST(FileReferenceTest, ResolvesToTheCanonicalPathOfTheFile) {
    QTemporaryDir dir;
    const QString target = writeFile(dir.filePath(QStringLiteral("song.mp3")));
    // The link points at the canonical path, so references made from either name must resolve to
    // the same string.
    ASSERT_TRUE(QFile::link(target, dir.filePath(QStringLiteral("link.mp3"))));

    const auto direct = FileReference::create(dir.filePath(QStringLiteral("song.mp3")));
    ASSERT_TRUE(direct.has_value());
    const auto linked = FileReference::create(dir.filePath(QStringLiteral("link.mp3")));
    ASSERT_TRUE(linked.has_value());

    EXPECT_EQ(FileReference::resolve(*direct), target);
    EXPECT_EQ(FileReference::resolve(*linked), target);
}

TEST(FileReferenceTest, CannotBeMadeForWhatIsNotAReachableFile) {
    QTemporaryDir dir;
    // Each of these gives no reference: a missing file, a directory, a named pipe made with
    // mkfifo, and an empty path.
    EXPECT_FALSE(FileReference::create(dir.filePath(QStringLiteral("missing.mp3"))).has_value());
    EXPECT_FALSE(FileReference::create(dir.path()).has_value());
    const QString pipe = dir.filePath(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    EXPECT_FALSE(FileReference::create(pipe).has_value());
    EXPECT_FALSE(FileReference::create(QString()).has_value());
}

TEST(FileReferenceTest, ResolvingFailsOnceTheFileIsGone) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath(QStringLiteral("gone.wav")));
    const auto fileReference = FileReference::create(path);
    ASSERT_TRUE(fileReference.has_value());
    const QString canonical = QFileInfo(path).canonicalFilePath();
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(FileReference::resolve(*fileReference).has_value());
    // What was recorded still names the file, to tell the user which one is missing.
    EXPECT_EQ(FileReference::recordedPath(*fileReference), canonical);
}

TEST(FileReferenceTest, RejectsRecordsThatAreNotFileReferences) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath(QStringLiteral("a.mp3")));
    // A reference converts to plain bytes. Index 4 is the byte just after the four-character
    // prefix, and setting it to 2 makes a record whose bytes differ from a valid one only there.
    QByteArray otherVersion = *FileReference::create(path);
    otherVersion[4] = 2;
    QByteArray withNul = *FileReference::create(path);
    withNul.append('\0');

    // The list holds an empty record, the prefix alone, the prefix and one byte with no path, a
    // bare path, a changed byte after the prefix, a trailing NUL, and a relative path. Each must
    // fail both calls.
    for (const QByteArray& record : {QByteArray(), QByteArray("VLBM"), QByteArray("VLBM\x01"), path.toUtf8(),
                                     otherVersion, withNul, QByteArray("VLBM\x01relative/a.mp3")}) {
        EXPECT_FALSE(FileReference::resolve(record).has_value()) << record.toStdString();
        EXPECT_FALSE(FileReference::recordedPath(record).has_value()) << record.toStdString();
    }
}
