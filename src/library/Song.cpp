#include "library/Song.h"

#include <cmath>

namespace vocalyte {

Song::Song(Fields fields, QObject* parent)
    : StoredRecord(parent)
    , m_title(std::move(fields.title))
    , m_artist(std::move(fields.artist))
    , m_audioFileName(std::move(fields.audioFileName))
    , m_audioFileExtension(std::move(fields.audioFileExtension))
    , m_genreRaw(moodGenreText(fields.genre))
    , m_lyrics(std::move(fields.lyrics))
    , m_sourceKindRaw(sourceKindText(fields.sourceKind))
    , m_importedBookmark(std::move(fields.importedBookmark))
    , m_durationSeconds(fields.durationSeconds)
    , m_displayGenreRaw(displayGenreText(fields.displayGenre))
    , m_appleMusicID(std::move(fields.appleMusicID))
    , m_artworkURLString(std::move(fields.artworkURLString)) {
    sortByTime(m_lyrics);
}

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
    assign(m_title, value, &Song::titleChanged);
}
void Song::setArtist(const QString& value) {
    assign(m_artist, value, &Song::artistChanged);
}
void Song::setAudioFileName(const QString& value) {
    assign(m_audioFileName, value, &Song::audioFileNameChanged);
}
void Song::setAudioFileExtension(const QString& value) {
    assign(m_audioFileExtension, value, &Song::audioFileExtensionChanged);
}
void Song::setGenreRaw(const QString& value) {
    assign(m_genreRaw, value, &Song::genreRawChanged);
}
void Song::setLyrics(const LyricLines& value) {
    assign(m_lyrics, value, &Song::lyricsChanged);
}
void Song::setSourceKindRaw(const QString& value) {
    assign(m_sourceKindRaw, value, &Song::sourceKindRawChanged);
}
void Song::setImportedBookmark(const std::optional<QByteArray>& value) {
    assign(m_importedBookmark, value, &Song::importedBookmarkChanged);
}
void Song::setIsFavorite(bool value) {
    assign(m_isFavorite, value, &Song::isFavoriteChanged);
}
void Song::setDurationSeconds(std::optional<double> value) {
    assign(m_durationSeconds, value, &Song::durationSecondsChanged);
}
void Song::setDisplayGenreRaw(const QString& value) {
    assign(m_displayGenreRaw, value, &Song::displayGenreRawChanged);
}
void Song::setAppleMusicID(const std::optional<QString>& value) {
    assign(m_appleMusicID, value, &Song::appleMusicIDChanged);
}
void Song::setArtworkURLString(const std::optional<QString>& value) {
    assign(m_artworkURLString, value, &Song::artworkURLStringChanged);
}

std::optional<QString> Song::durationText() const {
    if (!m_durationSeconds || !(*m_durationSeconds > 0.0) || !std::isfinite(*m_durationSeconds)) {
        return std::nullopt;
    }
    const long long seconds = std::llround(*m_durationSeconds);
    return QString::asprintf("%lld:%02lld", seconds / 60, seconds % 60);
}

} // namespace vocalyte
