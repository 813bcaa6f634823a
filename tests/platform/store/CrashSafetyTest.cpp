#include "platform/store/SongDatabase.h"
#include "support/StoreFiles.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <thread>

using namespace vocalyte::store;

namespace {

constexpr int kills = 20;
constexpr int songsPerBatch = 5; // as the child saves them

// The batches the child reported as saved in its output.
std::set<int> reportedBatches(const QByteArray& output) {
    static const QRegularExpression saved(QStringLiteral("^saved (\\d+)$"),
                                          QRegularExpression::MultilineOption);
    std::set<int> batches;
    for (auto match = saved.globalMatch(QString::fromUtf8(output)); match.hasNext();) {
        batches.insert(match.next().captured(1).toInt());
    }
    return batches;
}

// How many songs of each batch the store holds.
QMap<int, int> storedBatches(const QString& path) {
    QString error;
    const auto database = SongDatabase::open(path, &error);
    EXPECT_TRUE(database) << error.toStdString();
    const auto rows = database ? database->readAll(&error) : std::nullopt;
    EXPECT_TRUE(rows) << error.toStdString();
    QMap<int, int> counts;
    for (const SongRow& row : rows.value_or(std::vector<SongRow>{})) {
        ++counts[row.audioFileName.section(u'-', 1).toInt()];
    }
    return counts;
}

} // namespace

TEST(CrashSafetyTest, EverySaveThatReturnedSurvivesAKillAtAnyMoment) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("songs.sqlite"));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "random seed " << seed);
    std::mt19937 random(seed);
    std::set<int> reported;

    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(::testing::Message() << "kill " << kill + 1);
        QProcess child;
        child.start(QStringLiteral(VOCALYTE_SONG_SAVING_CHILD), {path});
        ASSERT_TRUE(child.waitForStarted(10000));
        // Every other kill waits for saving to be under way; the rest may land while it starts, opens
        // or creates the store.
        if (kill % 2 == 1) {
            ASSERT_TRUE(child.waitForReadyRead(10000)) << child.readAllStandardError().toStdString();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 40)(random)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();
        const std::set<int> batches = reportedBatches(child.readAllStandardOutput());
        reported.insert(batches.begin(), batches.end());

        EXPECT_EQ(querySql(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        const QMap<int, int> stored = storedBatches(path);
        for (int batch : reported) {
            EXPECT_EQ(stored.value(batch), songsPerBatch) << "batch " << batch;
        }
        // A batch is one transaction: all of its songs or none.
        for (auto [batch, count] : stored.asKeyValueRange()) {
            EXPECT_EQ(count, songsPerBatch) << "batch " << batch;
        }
    }
    EXPECT_FALSE(reported.empty());
}
