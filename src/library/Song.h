#pragma once

#include "library/LyricLine.h"
#include "library/SongKinds.h"
#include "platform/store/StoredRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vocalyte {

/// One record of the song library: a bundled track, an imported file or a catalogue track.
/// Lives on the main thread. Setters notify only when the value changes, and mark the record
/// changed in its store.
class Song : public store::StoredRecord {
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
        std::optional<QByteArray> importedBookmark{};
        std::optional<QString> appleMusicID{};
        std::optional<QString> artworkURLString{};
        std::optional<double> durationSeconds{};
        DisplayGenre displayGenre = DisplayGenre::other;
    };

    /// Stores the lyrics sorted by time (stable).
    explicit Song(Fields fields, QObject* parent = nullptr);

    QString title() const { return m_title; }
    QString artist() const { return m_artist; }
    QString audioFileName() const { return m_audioFileName; }
    QString audioFileExtension() const { return m_audioFileExtension; }
    QString genreRaw() const { return m_genreRaw; }
    const LyricLines& lyrics() const { return m_lyrics; }
    QString sourceKindRaw() const { return m_sourceKindRaw; }
    std::optional<QByteArray> importedBookmark() const { return m_importedBookmark; }
    bool isFavorite() const { return m_isFavorite; }
    std::optional<double> durationSeconds() const { return m_durationSeconds; }
    QString displayGenreRaw() const { return m_displayGenreRaw; }
    std::optional<QString> appleMusicID() const { return m_appleMusicID; }
    std::optional<QString> artworkURLString() const { return m_artworkURLString; }

    void setTitle(const QString& value);
    void setArtist(const QString& value);
    void setAudioFileName(const QString& value);
    void setAudioFileExtension(const QString& value);
    void setGenreRaw(const QString& value);
    void setLyrics(const LyricLines& value);
    void setSourceKindRaw(const QString& value);
    void setImportedBookmark(const std::optional<QByteArray>& value);
    void setIsFavorite(bool value);
    void setDurationSeconds(std::optional<double> value);
    void setDisplayGenreRaw(const QString& value);
    void setAppleMusicID(const std::optional<QString>& value);
    void setArtworkURLString(const std::optional<QString>& value);

    SourceKind sourceKind() const { return sourceKindFromRaw(m_sourceKindRaw); }
    MoodGenre genre() const { return moodGenreFromRaw(m_genreRaw); }
    DisplayGenre displayGenre() const { return displayGenreFromRaw(m_displayGenreRaw); }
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
    void importedBookmarkChanged();
    void isFavoriteChanged();
    void durationSecondsChanged();
    void displayGenreRawChanged();
    void appleMusicIDChanged();
    void artworkURLStringChanged();

private:
    template <typename T, typename Signal>
    void assign(T& field, const T& value, Signal changed);

    QString m_title;
    QString m_artist;
    QString m_audioFileName;
    QString m_audioFileExtension;
    QString m_genreRaw;
    LyricLines m_lyrics;
    QString m_sourceKindRaw;
    std::optional<QByteArray> m_importedBookmark;
    bool m_isFavorite = false;
    std::optional<double> m_durationSeconds;
    QString m_displayGenreRaw;
    std::optional<QString> m_appleMusicID;
    std::optional<QString> m_artworkURLString;
};

} // namespace vocalyte
