/*
 * Keeps one library record as a QObject over its store row, holding the lyrics both as decoded
 * lines and as encoded bytes in the row. A new song builds its row from Fields with a fresh id and
 * encodes its sorted lyrics at once. A song read by a store keeps the encoded bytes and decodes
 * them on the first lyrics() call into a mutable cache. Every setter compares before writing, then
 * updates the row, tells the owning store (if any) of the change, and emits that field's signal.
 */
#include "library/Song.h"

#include "library/SongStore.h"
#include "library/StoredLyrics.h"

#include <cmath>

namespace vocalyte {

// The genre, display genre and source kind are kept in the row as text. The row's lyrics start
// empty here and are filled in the body, once the lines are sorted.
Song::Song(Fields fields, QObject* parent)
    : QObject(parent)
    , m_row{
          .id = QUuid::createUuid(),
          .title = std::move(fields.title),
          .artist = std::move(fields.artist),
          .audioFileName = std::move(fields.audioFileName),
          .audioFileExtension = std::move(fields.audioFileExtension),
          .genreRaw = moodGenreText(fields.genre),
          .lyrics = {},
          .sourceKindRaw = sourceKindText(fields.sourceKind),
          .fileReference = std::move(fields.fileReference),
          .isFavorite = false,
          .durationSeconds = fields.durationSeconds,
          .displayGenreRaw = displayGenreText(fields.displayGenre),
          .catalogueId = std::move(fields.catalogueId),
          .artworkURLString = std::move(fields.artworkURLString),
      }
    , m_lyrics(std::move(fields.lyrics)) {
    // Sorting comes before encoding, so the cached lines and the stored bytes hold the same order.
    sortByTime(*m_lyrics);
    m_row.lyrics = StoredLyrics::encode(*m_lyrics);
}

// Keeps the row exactly as read, with no decoding. The store becomes the QObject parent, and the
// state starts as stored.
Song::Song(store::SongRow row, SongStore& owner)
    : QObject(&owner)
    , m_row(std::move(row))
    , m_store(&owner)
    , m_storeState(StoreState::stored) {}

// m_lyrics is mutable, so this const call can fill the cache. Later calls reuse the cache, as does
// setLyrics after replacing it.
const LyricLines& Song::lyrics() const {
    if (!m_lyrics) {
        m_lyrics = StoredLyrics::decode(m_row.lyrics);
    }
    return *m_lyrics;
}

// A song with no store only emits its signals; there is nothing to notify.
void Song::markChanged() {
    if (m_store != nullptr) {
        m_store->noteChanged(this);
    }
}

// Equal values return early, so neither the store nor listeners hear of writes that change
// nothing.
template <typename T, typename Signal>
void Song::assign(T& field, const T& value, Signal changed) {
    if (field == value) {
        return;
    }
    field = value;
    markChanged();
    Q_EMIT(this->*changed)();
}

void Song::setTitle(const QString& value) {
    assign(m_row.title, value, &Song::titleChanged);
}
void Song::setArtist(const QString& value) {
    assign(m_row.artist, value, &Song::artistChanged);
}
void Song::setAudioFileName(const QString& value) {
    assign(m_row.audioFileName, value, &Song::audioFileNameChanged);
}
void Song::setAudioFileExtension(const QString& value) {
    assign(m_row.audioFileExtension, value, &Song::audioFileExtensionChanged);
}
void Song::setGenreRaw(const QString& value) {
    assign(m_row.genreRaw, value, &Song::genreRawChanged);
}
// The comparison goes through lyrics(), which may decode the stored bytes first. The new lines are
// cached and encoded as given.
void Song::setLyrics(const LyricLines& value) {
    if (lyrics() == value) {
        return;
    }
    m_lyrics = value;
    m_row.lyrics = StoredLyrics::encode(value);
    markChanged();
    Q_EMIT lyricsChanged();
}
void Song::setSourceKindRaw(const QString& value) {
    assign(m_row.sourceKindRaw, value, &Song::sourceKindRawChanged);
}
void Song::setFileReference(const std::optional<QByteArray>& value) {
    assign(m_row.fileReference, value, &Song::fileReferenceChanged);
}
void Song::setIsFavorite(bool value) {
    assign(m_row.isFavorite, value, &Song::isFavoriteChanged);
}
void Song::setDurationSeconds(std::optional<double> value) {
    assign(m_row.durationSeconds, value, &Song::durationSecondsChanged);
}
void Song::setDisplayGenreRaw(const QString& value) {
    assign(m_row.displayGenreRaw, value, &Song::displayGenreRawChanged);
}
void Song::setCatalogueId(const std::optional<QString>& value) {
    assign(m_row.catalogueId, value, &Song::catalogueIdChanged);
}
void Song::setArtworkURLString(const std::optional<QString>& value) {
    assign(m_row.artworkURLString, value, &Song::artworkURLStringChanged);
}

// Example: 125.6 rounds to 126 and is shown as "2:06". NaN fails the `> 0.0` test, and infinity
// fails isfinite.
std::optional<QString> Song::durationText() const {
    const std::optional<double> duration = m_row.durationSeconds;
    if (!duration || !(*duration > 0.0) || !std::isfinite(*duration)) {
        return std::nullopt;
    }
    const long long seconds = std::llround(*duration);
    return QString::asprintf("%lld:%02lld", seconds / 60, seconds % 60);
}

} // namespace vocalyte
