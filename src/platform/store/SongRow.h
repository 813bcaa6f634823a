#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>

namespace vocalyte::store {

/// One row of the song table, its values as stored. An optional column is absent when it holds NULL.
struct SongRow {
    /// The record's persistent identity and the table's key (column `persistentId`).
    QUuid id{};
    QString title{};
    QString artist{};
    QString audioFileName{};
    QString audioFileExtension{};
    QString genreRaw{};
    /// The lyric lines as JSON text in UTF-8, byte for byte as stored; the database never looks inside.
    QByteArray lyrics{};
    QString sourceKindRaw{};
    /// A `files::FileReference` to an imported song's audio (column `importedBookmark`).
    std::optional<QByteArray> fileReference{};
    bool isFavorite = false;
    std::optional<double> durationSeconds{};
    QString displayGenreRaw{};
    /// The music catalogue's id of a catalogue song (column `appleMusicID`).
    std::optional<QString> catalogueId{};
    std::optional<QString> artworkURLString{};
};

} // namespace vocalyte::store
