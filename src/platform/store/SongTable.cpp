/*
 * The song table's fixed SQL text, and how a SongRow is bound into it and read back out of it. A
 * writer prepares `insertStatement` or `updateStatement` and then calls `bindIdentity` and
 * `bindValues` in the order that statement's placeholders expect. A reader steps through a query
 * of `selectAllStatement` and passes each position to `read`, whose column indexes follow that
 * statement's column list. Optional fields become NULL only when the optional is empty, and lyrics
 * travel as bytes both ways.
 */
#include "platform/store/SongTable.h"

#include <QVariant>

namespace vocalyte::store::SongTable {

namespace {

// A required text or byte value never goes to the file as NULL.
QString requiredText(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

QByteArray requiredBytes(const QByteArray& bytes) {
    return bytes.isNull() ? QByteArray("") : bytes;
}

// An empty optional binds a default QVariant, which is NULL. A present but null string still goes
// through `requiredText` and is stored as ''.
QVariant optionalText(const std::optional<QString>& text) {
    return text ? QVariant(requiredText(*text)) : QVariant();
}

// Testing the column for NULL keeps NULL and '' apart: a stored '' reads back as an engaged
// optional holding an empty string.
std::optional<QString> readOptionalText(const QSqlQuery& query, int column) {
    return query.isNull(column) ? std::nullopt : std::optional(query.value(column).toString());
}

} // namespace

// With IF NOT EXISTS, running this against a file that already has the table leaves that table and
// its rows as they are, without checking its columns. The DEFAULTs apply only to inserts that
// leave a column out, and `insertStatement` names every column.
QString createStatement() {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS \"Song\" ("
                          "\"persistentId\" TEXT PRIMARY KEY NOT NULL, \"title\" TEXT NOT NULL, "
                          "\"artist\" TEXT NOT NULL, \"audioFileName\" TEXT NOT NULL, "
                          "\"audioFileExtension\" TEXT NOT NULL, \"genreRaw\" TEXT NOT NULL, "
                          "\"lyrics\" TEXT NOT NULL, \"sourceKindRaw\" TEXT NOT NULL DEFAULT 'bundled', "
                          "\"importedBookmark\" BLOB, \"isFavorite\" INTEGER NOT NULL DEFAULT 0, "
                          "\"durationSeconds\" REAL, \"displayGenreRaw\" TEXT NOT NULL DEFAULT 'other', "
                          "\"appleMusicID\" TEXT, \"artworkURLString\" TEXT)");
}

// The lyrics cross as bytes both ways: the casts keep them TEXT in the file, byte for byte, without
// a detour through UTF-16.

QString selectAllStatement() {
    // The column order here is what `read` indexes, 0 to 13. CAST(lyrics AS BLOB) hands back the
    // stored TEXT bytes unchanged, so index 6 arrives as a byte array.
    return QStringLiteral(
        "SELECT persistentId, title, artist, audioFileName, audioFileExtension, genreRaw, "
        "CAST(lyrics AS BLOB), sourceKindRaw, importedBookmark, isFavorite, durationSeconds, "
        "displayGenreRaw, appleMusicID, artworkURLString FROM Song ORDER BY rowid");
}

// Fourteen placeholders in this order: `bindIdentity(q, 0, row)` fills 0 and returns 1, then
// `bindValues(q, 1, row)` fills 1 to 13.
QString insertStatement() {
    return QStringLiteral("INSERT INTO Song (persistentId, title, artist, audioFileName, audioFileExtension, "
                          "genreRaw, lyrics, sourceKindRaw, importedBookmark, isFavorite, durationSeconds, "
                          "displayGenreRaw, appleMusicID, artworkURLString) "
                          "VALUES (?, ?, ?, ?, ?, ?, CAST(? AS TEXT), ?, ?, ?, ?, ?, ?, ?)");
}

// The identity comes last here: `bindValues(q, 0, row)` fills 0 to 12 and returns 13, then
// `bindIdentity(q, 13, row)` fills the WHERE.
QString updateStatement() {
    return QStringLiteral("UPDATE Song SET title = ?, artist = ?, audioFileName = ?, audioFileExtension = ?, "
                          "genreRaw = ?, lyrics = CAST(? AS TEXT), sourceKindRaw = ?, importedBookmark = ?, "
                          "isFavorite = ?, durationSeconds = ?, displayGenreRaw = ?, appleMusicID = ?, "
                          "artworkURLString = ? WHERE persistentId = ?");
}

// One placeholder, filled by `bindIdentity(q, 0, row)`.
QString deleteStatement() {
    return QStringLiteral("DELETE FROM Song WHERE persistentId = ?");
}

int bindIdentity(QSqlQuery& query, int position, const SongRow& row) {
    // The id is stored without braces, a form that `QUuid::fromString` in `read` accepts when it
    // turns the text back into an id.
    query.bindValue(position, row.id.toString(QUuid::WithoutBraces));
    return position + 1;
}

int bindValues(QSqlQuery& query, int position, const SongRow& row) {
    // The order of this array must match the column order of both the insert and update
    // statements, or values land in the wrong columns. isFavorite is stored as the integer 1 or 0.
    const QVariant values[] = {
        requiredText(row.title),
        requiredText(row.artist),
        requiredText(row.audioFileName),
        requiredText(row.audioFileExtension),
        requiredText(row.genreRaw),
        requiredBytes(row.lyrics),
        requiredText(row.sourceKindRaw),
        row.fileReference ? QVariant(requiredBytes(*row.fileReference)) : QVariant(),
        row.isFavorite ? 1 : 0,
        row.durationSeconds ? QVariant(*row.durationSeconds) : QVariant(),
        requiredText(row.displayGenreRaw),
        optionalText(row.catalogueId),
        optionalText(row.artworkURLString),
    };
    for (const QVariant& value : values) {
        query.bindValue(position++, value);
    }
    // Starting at position 1, the thirteen values fill 1 to 13 and 14 is returned.
    return position;
}

// Any non-zero stored isFavorite reads as true. A persistentId that does not parse as a UUID
// yields a null QUuid.
SongRow read(const QSqlQuery& query) {
    return {
        .id = QUuid::fromString(query.value(0).toString()),
        .title = query.value(1).toString(),
        .artist = query.value(2).toString(),
        .audioFileName = query.value(3).toString(),
        .audioFileExtension = query.value(4).toString(),
        .genreRaw = query.value(5).toString(),
        .lyrics = query.value(6).toByteArray(),
        .sourceKindRaw = query.value(7).toString(),
        .fileReference = query.isNull(8) ? std::nullopt : std::optional(query.value(8).toByteArray()),
        .isFavorite = query.value(9).toLongLong() != 0,
        .durationSeconds = query.isNull(10) ? std::nullopt : std::optional(query.value(10).toDouble()),
        .displayGenreRaw = query.value(11).toString(),
        .catalogueId = readOptionalText(query, 12),
        .artworkURLString = readOptionalText(query, 13),
    };
}

} // namespace vocalyte::store::SongTable
