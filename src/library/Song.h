#pragma once

#include "library/LyricLine.h"
#include "library/SongKinds.h"
#include "platform/store/SongRow.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace vocalyte {

class SongStore;

/// One record of the song library: a bundled track, an imported file or a catalogue track. Its
/// identity is the record's, not its field values: a store hands out one `Song` per stored record.
/// Lives on the main thread. Setters notify only when the value changes, and mark the record
/// changed in its store.
class Song : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString artist READ artist WRITE setArtist NOTIFY artistChanged)
    Q_PROPERTY(bool isFavorite READ isFavorite WRITE setIsFavorite NOTIFY isFavoriteChanged)
public:
    /// Everything a new record is created with; `isFavorite` always starts false.
    struct Fields {
        QString title{};
        QString artist{};
        QString audioFileName{};
        QString audioFileExtension{};
        MoodGenre genre = MoodGenre::chill;
        LyricLines lyrics{};
        SourceKind sourceKind = SourceKind::bundled;
        std::optional<QByteArray> fileReference{};
        std::optional<QString> catalogueId{};
        std::optional<QString> artworkURLString{};
        std::optional<double> durationSeconds{};
        DisplayGenre displayGenre = DisplayGenre::other;
    };

    /// A new record with an identity of its own. Stores the lyrics sorted by time (stable).
    explicit Song(Fields fields, QObject* parent = nullptr);

    QUuid id() const { return m_row.id; }
    /// The store the song was inserted into or fetched from; null before insertion and after deletion.
    SongStore* songStore() const { return m_store; }
    /// The record as the store writes it; its lyrics are the stored bytes until they are replaced.
    const store::SongRow& row() const { return m_row; }

    QString title() const { return m_row.title; }
    QString artist() const { return m_row.artist; }
    QString audioFileName() const { return m_row.audioFileName; }
    QString audioFileExtension() const { return m_row.audioFileExtension; }
    QString genreRaw() const { return m_row.genreRaw; }
    /// Decodes the stored lyrics on the first call.
    const LyricLines& lyrics() const;
    QString sourceKindRaw() const { return m_row.sourceKindRaw; }
    std::optional<QByteArray> fileReference() const { return m_row.fileReference; }
    bool isFavorite() const { return m_row.isFavorite; }
    std::optional<double> durationSeconds() const { return m_row.durationSeconds; }
    QString displayGenreRaw() const { return m_row.displayGenreRaw; }
    std::optional<QString> catalogueId() const { return m_row.catalogueId; }
    std::optional<QString> artworkURLString() const { return m_row.artworkURLString; }

    void setTitle(const QString& value);
    void setArtist(const QString& value);
    void setAudioFileName(const QString& value);
    void setAudioFileExtension(const QString& value);
    void setGenreRaw(const QString& value);
    void setLyrics(const LyricLines& value);
    void setSourceKindRaw(const QString& value);
    void setFileReference(const std::optional<QByteArray>& value);
    void setIsFavorite(bool value);
    void setDurationSeconds(std::optional<double> value);
    void setDisplayGenreRaw(const QString& value);
    void setCatalogueId(const std::optional<QString>& value);
    void setArtworkURLString(const std::optional<QString>& value);

    SourceKind sourceKind() const { return sourceKindFromRaw(m_row.sourceKindRaw); }
    MoodGenre genre() const { return moodGenreFromRaw(m_row.genreRaw); }
    DisplayGenre displayGenre() const { return displayGenreFromRaw(m_row.displayGenreRaw); }
    /// "m:ss" of the rounded duration; none when the duration is absent or not above 0.
    std::optional<QString> durationText() const;

Q_SIGNALS:
    void titleChanged();
    void artistChanged();
    void audioFileNameChanged();
    void audioFileExtensionChanged();
    void genreRawChanged();
    void lyricsChanged();
    void sourceKindRawChanged();
    void fileReferenceChanged();
    void isFavoriteChanged();
    void durationSecondsChanged();
    void displayGenreRawChanged();
    void catalogueIdChanged();
    void artworkURLStringChanged();

private:
    friend class SongStore;

    /// Where the record stands with its store; kept by the store.
    enum class StoreState { detached, inserted, stored, changed, removed };

    /// A record `owner` read, every value exactly as stored. Its lyrics stay encoded until they are
    /// first read, so a library of long lyrics opens without decoding them all.
    Song(store::SongRow row, SongStore& owner);

    template <typename T, typename Signal>
    void assign(T& field, const T& value, Signal changed);
    void markChanged();

    store::SongRow m_row;
    /// The lyrics once decoded or replaced; `m_row.lyrics` holds them encoded all along.
    mutable std::optional<LyricLines> m_lyrics;
    SongStore* m_store = nullptr;
    StoreState m_storeState = StoreState::detached;
};

} // namespace vocalyte
