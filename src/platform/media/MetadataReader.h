#pragma once

#include "platform/media/AudioFileMetadata.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <cstdint>

namespace vocalyte::media {

/// How long reading one file's metadata may take. A real file takes milliseconds; one whose
/// demuxer would read on and on (gigabytes of zeros under an audio name) is given up, and what was
/// read by then, often nothing, is its metadata.
constexpr std::chrono::milliseconds readingTime{1000};
/// How much of a file opening it may read: its header and tags, cover pictures included.
constexpr std::int64_t headerBytes = 64 * 1024 * 1024;
/// How far past the header probing the streams reads: their parameters show in the first frames.
constexpr std::int64_t probeBytes = 2 * 1024 * 1024;
/// How much of the media probing decodes to learn the streams' parameters.
constexpr std::chrono::seconds probeDuration{5};

/// The metadata of the audio file at `path`, read with FFmpeg on a worker thread while the caller
/// waits. A file that cannot be opened as media, or not within `readingTime`, gives the defaults
/// (its name, "Local file", no genres, no length). Never fails.
QCoro::Task<AudioFileMetadata> readMetadata(QString path);

/// The same, read on the calling thread. Safe on any thread; blocks while the file is read.
AudioFileMetadata readMetadataNow(const QString& path);

/// Makes every read in progress, or asked for and not yet started, give up at once with what it
/// has, so that quitting need not wait for one; later reads are not affected. Safe on any thread.
void cancelReadsInProgress();

} // namespace vocalyte::media
