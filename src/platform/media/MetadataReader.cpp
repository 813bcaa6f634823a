#include "platform/media/MetadataReader.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace vocalyte::media {

namespace {

struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

void appendItems(const AVDictionary* dictionary, std::vector<MetadataItem>& items) {
    const AVDictionaryEntry* entry = nullptr;
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)) != nullptr) {
        items.emplace_back(QString::fromUtf8(entry->key), QString::fromUtf8(entry->value));
    }
}

} // namespace

AudioFileMetadata readMetadataNow(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    // Only the local file itself may be read: no network or other protocols named inside it.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* opened = nullptr;
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int status = avformat_open_input(&opened, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (status < 0) {
        return metadataFromItems(fileName, {}, std::nullopt);
    }
    const std::unique_ptr<AVFormatContext, InputCloser> input(opened);
    // Probing can fail on a damaged file; what the header gave is still worth reading.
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

QCoro::Task<AudioFileMetadata> readMetadata(QString path) {
    const auto promise = std::make_shared<QPromise<AudioFileMetadata>>();
    QFuture<AudioFileMetadata> future = promise->future();
    QThreadPool::globalInstance()->start([path, promise] {
        // Runs on a worker thread of the global pool.
        promise->start();
        promise->addResult(readMetadataNow(path));
        promise->finish();
    });
    co_return co_await future;
}

} // namespace vocalyte::media
