#pragma once

#include "platform/media/AudioFileMetadata.h"

#include <QCoroTask>
#include <QString>

namespace vocalyte::media {

/// The metadata of the audio file at `path`, read with FFmpeg on a worker thread while the caller
/// waits. A file that cannot be opened as media gives the defaults (its name, "Local file", no
/// genres, no length). Never fails.
QCoro::Task<AudioFileMetadata> readMetadata(QString path);

/// The same, read on the calling thread. Safe on any thread; blocks while the file is read.
AudioFileMetadata readMetadataNow(const QString& path);

} // namespace vocalyte::media
