#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>

namespace vocalyte::store {

/// One row of the song table, its values as stored. An optional column is absent when it holds NULL.
struct SongRow {
    /// The record's persistent identity and the table's key.
    QUuid persistentId{};
    QString title{};
    QString artist{};
    QString audioFileName{};
    QString audioFileExtension{};
    QString genreRaw{};
    /// The lyric lines as JSON text in UTF-8, byte for byte as stored; the database never looks inside.
    QByteArray lyrics{};
    QString sourceKindRaw{};
    std::optional<QByteArray> importedBookmark{};
    bool isFavorite = false;
    std::optional<double> durationSeconds{};
    QString displayGenreRaw{};
    std::optional<QString> appleMusicID{};
    std::optional<QString> artworkURLString{};
};

} // namespace vocalyte::store
