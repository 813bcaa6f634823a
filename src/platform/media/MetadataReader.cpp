#include "platform/media/MetadataReader.h"

#include "platform/AwaitThroughEventLoop.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace vocalyte::media {

namespace {

// Bumped to call off every read in progress.
std::atomic<unsigned> cancellations{0};

// What the demuxers' I/O asks before each read from the file: whether to give up now.
struct ReadLimits {
    std::chrono::steady_clock::time_point deadline;
    unsigned cancellation = 0;
    /// The file being read, once it is open.
    const AVFormatContext* input = nullptr;
    /// How many bytes may be read from the file in all.
    std::int64_t bytes = 0;
};

int shouldStop(void* opaque) {
    const auto* limits = static_cast<const ReadLimits*>(opaque);
    const bool budgetSpent = limits->input != nullptr && limits->input->pb != nullptr &&
                             limits->input->pb->bytes_read >= limits->bytes;
    return budgetSpent || std::chrono::steady_clock::now() >= limits->deadline ||
                   cancellations.load(std::memory_order_relaxed) != limits->cancellation
               ? 1
               : 0;
}

struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

void appendItems(const AVDictionary* dictionary, std::vector<MetadataItem>& items) {
    const AVDictionaryEntry* entry = nullptr;
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)) != nullptr) {
        items.emplace_back(QString::fromUtf8(entry->key), QString::fromUtf8(entry->value));
    }
}

// Opens the file for reading its header, bounded by `limits`; null when it cannot be.
AVFormatContext* openInput(const QString& path, ReadLimits& limits) {
    AVFormatContext* opened = avformat_alloc_context();
    if (opened == nullptr) {
        return nullptr;
    }
    opened->interrupt_callback = {shouldStop, &limits};
    limits.input = opened;
    limits.bytes = headerBytes;
    AVDictionary* options = nullptr;
    // Only the local file itself may be read: no network or other protocols named inside it.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // Stream parameters show in the first megabyte or so; probing further only finds more of the
    // same, or, in a file that is not what its name says, nothing ever.
    av_dict_set_int(&options, "probesize", probeBytes, 0);
    av_dict_set_int(&options, "analyzeduration", probeDuration.count() * AV_TIME_BASE, 0);
    const QByteArray url = "file:" + QFile::encodeName(path);
    // On failure the context is freed and the pointer set to null.
    avformat_open_input(&opened, url.constData(), nullptr, &options);
    av_dict_free(&options);
    return opened;
}

// The metadata of the file, read until `readingTime` is up or cancellation `cancellation` ends.
AudioFileMetadata readWithin(const QString& path, unsigned cancellation) {
    const QString fileName = QFileInfo(path).fileName();
    ReadLimits limits{std::chrono::steady_clock::now() + readingTime, cancellation};
    const std::unique_ptr<AVFormatContext, InputCloser> input(openInput(path, limits));
    if (!input) {
        return metadataFromItems(fileName, {}, std::nullopt);
    }
    // Probing can fail on a damaged file, or be cut short; what the header gave is still worth
    // reading. A parser that never finds a frame in what it reads would otherwise read on to the
    // end of the file, whatever the probe size says.
    if (input->pb != nullptr) {
        limits.bytes = input->pb->bytes_read + 2 * probeBytes;
    }
    avformat_find_stream_info(input.get(), nullptr);

    std::vector<MetadataItem> items;
    appendItems(input->metadata, items);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        appendItems(input->streams[i]->metadata, items);
    }
    std::optional<double> duration;
    if (input->duration != AV_NOPTS_VALUE) {
        duration = static_cast<double>(input->duration) / AV_TIME_BASE;
    }
    return metadataFromItems(fileName, items, duration);
}

} // namespace

void cancelReadsInProgress() {
    cancellations.fetch_add(1, std::memory_order_relaxed);
}

AudioFileMetadata readMetadataNow(const QString& path) {
    return readWithin(path, cancellations.load(std::memory_order_relaxed));
}

QCoro::Task<AudioFileMetadata> readMetadata(QString path) {
    const auto promise = std::make_shared<QPromise<AudioFileMetadata>>();
    QFuture<AudioFileMetadata> future = promise->future();
    // A read asked for before a cancellation is called off by it even if it has not yet started.
    const unsigned cancellation = cancellations.load(std::memory_order_relaxed);
    QThreadPool::globalInstance()->start([path, promise, cancellation] {
        // Runs on a worker thread of the global pool.
        promise->start();
        promise->addResult(readWithin(path, cancellation));
        promise->finish();
    });
    co_return co_await awaitThroughEventLoop(std::move(future));
}

} // namespace vocalyte::media
