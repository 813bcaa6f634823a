// The metadata reader of imported audio files, on the input written to a file as the importer
// would find it.
#include "fuzz/FuzzInput.h"
#include "platform/media/MetadataReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdlib>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

using namespace vocalyte;

namespace {

// One file per process, so that parallel fuzzing jobs do not share it; removed at exit. Never
// destroyed, so that the exit handler can still name it.
const QString& inputPath() {
    static const QString* const path = [] {
        av_log_set_level(AV_LOG_QUIET);
        // FFmpeg allocates whatever size a chunk header claims; untouched, that costs the program
        // nothing, but under AddressSanitizer a claim of gigabytes takes seconds. Metadata never
        // needs blocks this large.
        av_max_alloc(64 * 1024 * 1024);
        return new QString(QDir::temp().filePath(
            QStringLiteral("vocalyte-fuzz-media-%1").arg(QCoreApplication::applicationPid())));
    }();
    static const bool removedAtExit = std::atexit([] { QFile::remove(*path); }) == 0;
    Q_UNUSED(removedAtExit);
    return *path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = inputPath();
    QFile file(path);
    fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input file can be written");
    file.write(fuzz::bytes(data, size));
    file.close();

    const media::AudioFileMetadata metadata = media::readMetadataNow(path);
    fuzz::require(!metadata.duration || (std::isfinite(*metadata.duration) && *metadata.duration > 0),
                  "a duration is finite and above 0");
    fuzz::require(!metadata.title.isEmpty() && !metadata.artist.isEmpty(),
                  "title and artist are never empty");
    for (const QString& genre : metadata.genres) {
        fuzz::require(!genre.isEmpty(), "no genre is empty");
    }
    return 0;
}
