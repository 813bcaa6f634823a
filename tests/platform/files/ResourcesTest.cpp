/*
 * Checks that Resources finds a file by base name and extension under its roots in the order
 * given, searches into subfolders, and passes over a root that does not exist.
 */
#include "platform/files/Resources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vocalyte::files::Resources;

namespace {

void writePlaceholder(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(ResourcesTest, FindsResourcesByNameAndExtensionInNestedFoldersWithEarlierRootsFirst) {
    QTemporaryDir first;
    QTemporaryDir second;
    writePlaceholder(first.filePath(QStringLiteral("songs/Song.lrc")));
    writePlaceholder(second.filePath(QStringLiteral("Song.lrc")));
    writePlaceholder(second.filePath(QStringLiteral("sounds/bgm.mp3")));

    // Song.lrc exists under both roots. The lookup must return the copy under the first root even
    // though that copy sits one folder deeper.
    const Resources resources({first.path(), second.path(), QStringLiteral("/nonexistent")});

    EXPECT_EQ(resources.path(u"Song", u"lrc"), first.filePath(QStringLiteral("songs/Song.lrc")));
    EXPECT_EQ(resources.path(u"bgm", u"mp3"), second.filePath(QStringLiteral("sounds/bgm.mp3")));
    EXPECT_FALSE(resources.path(u"Song", u"m4a").has_value());
    // An empty name finds nothing, even though files with that extension exist.
    EXPECT_FALSE(resources.path(u"", u"lrc").has_value());
}
