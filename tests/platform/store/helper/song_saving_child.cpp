// Saves batches of songs into the store at the path it is given, one transaction per batch, until
// it is killed. After each save returns it writes "saved <batch>" on its standard output, so that
// whoever kills it knows which batches must have survived. A batch's songs carry its number in
// their audio file name, "batch-<number>"; numbering continues after the batches already stored.

#include "platform/store/SongDatabase.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace vocalyte::store;

namespace {

constexpr int songsPerBatch = 5;
constexpr int linesPerSong = 60;

int nextBatch(const std::vector<SongRow>& rows) {
    static const QRegularExpression batchName(QStringLiteral("^batch-(\\d+)$"));
    int last = 0;
    for (const SongRow& row : rows) {
        const auto match = batchName.match(row.audioFileName);
        if (match.hasMatch()) {
            last = std::max(last, match.captured(1).toInt());
        }
    }
    return last + 1;
}

QByteArray lyrics(int batch) {
    QByteArray json = "[";
    for (int line = 0; line < linesPerSong; ++line) {
        json += QStringLiteral(R"(%1{"text":"line %2 of batch %3","time":%2})")
                    .arg(line == 0 ? "" : ",")
                    .arg(line)
                    .arg(batch)
                    .toUtf8();
    }
    return json + "]";
}

std::vector<SongRow> batchRows(int batch) {
    std::vector<SongRow> rows;
    for (int i = 0; i < songsPerBatch; ++i) {
        rows.push_back({.id = QUuid::createUuid(),
                        .title = QStringLiteral("Song %1 of batch %2").arg(i).arg(batch),
                        .artist = QStringLiteral("Crash tester"),
                        .audioFileName = QStringLiteral("batch-%1").arg(batch),
                        .audioFileExtension = QStringLiteral("mp3"),
                        .genreRaw = QStringLiteral("chill"),
                        .lyrics = lyrics(batch),
                        .sourceKindRaw = QStringLiteral("imported"),
                        .fileReference = QByteArray(64, 'b'),
                        .displayGenreRaw = QStringLiteral("rock")});
    }
    return rows;
}

// Straight to the pipe, unbuffered, before the next save starts.
void report(int batch) {
    const QByteArray line = "saved " + QByteArray::number(batch) + '\n';
    if (::write(STDOUT_FILENO, line.constData(), static_cast<size_t>(line.size())) != line.size()) {
        std::exit(3);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: song_saving_child <store path>\n");
        return 2;
    }
    QString error;
    const auto database = SongDatabase::open(QString::fromLocal8Bit(argv[1]), &error);
    const auto rows = database ? database->readAll(&error) : std::nullopt;
    if (!rows) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    for (int batch = nextBatch(*rows);; ++batch) {
        if (!database->write({.inserted = batchRows(batch)}, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        report(batch);
    }
}
