/*
 * Builds data for the song picker's tests. TemporaryStore is a song store in its own temporary
 * folder. The Fields helpers make bundled, imported and catalogue songs: imported and
 * catalogueSong start from bundled and then change the source kind, lyrics, file reference or id.
 * fillLibrary fills a store with a repeatable mix of songs. ScriptedFilePicker records each
 * request and keeps its completion until the test calls choose or fail.
 */
#pragma once

// Songs, stores and file pickers for the song picker's tests, benchmarks and screenshots.

#include "library/Song.h"
#include "library/SongStore.h"
#include "platform/files/FileReference.h"
#include "ui/screens/songpick/FilePicker.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vocalyte::songpick_fixtures {

/// A song store in a temporary folder.
class TemporaryStore {
public:
    TemporaryStore() {
        QString error;
        // open reports failure by returning null and filling `error`; the constructor throws with
        // that text instead of leaving an empty store.
        m_database = SongStore::open(m_folder.filePath(QStringLiteral("songs.sqlite")), &error);
        if (!m_database) {
            throw std::runtime_error(error.toStdString());
        }
    }
    SongStore& songStore() { return *m_database; }

    Song* add(Song::Fields fields) {
        // The store takes ownership; the returned pointer stays valid while the store lives.
        Song* song = m_database->insert(std::make_unique<Song>(std::move(fields)));
        return song;
    }
    void save() { songStore().save(); }

private:
    // Declared before the database, so the folder exists when the database opens and is removed
    // only after it is destroyed.
    QTemporaryDir m_folder;
    std::unique_ptr<SongStore> m_database;
};

/// The reference of a stand-in file that stays in place while the program runs, for imported songs
/// whose audio is never played.
inline QByteArray standInFileReference() {
    // The lambda runs once per program. Its folder is static too, so the empty file stays until
    // exit. If FileReference::create gives nothing, the reference is empty.
    static const QByteArray reference = [] {
        static QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("stand-in.m4a"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            throw std::runtime_error("cannot write the stand-in audio file");
        }
        file.close();
        return files::FileReference::create(path).value_or(QByteArray());
    }();
    return reference;
}

inline Song::Fields bundled(const QString& title, const QString& artist,
                            DisplayGenre genre = DisplayGenre::pop, std::optional<double> duration = 185.0) {
    // The audio name is the lower-cased title, e.g. "Neon Heart 1" gives "neon heart 1". Each song
    // has one lyric line at 1 second.
    return {.title = title,
            .artist = artist,
            .audioFileName = title.toLower(),
            .audioFileExtension = QStringLiteral("m4a"),
            .lyrics = {{1.0, QStringLiteral("la")}},
            .durationSeconds = duration,
            .displayGenre = genre};
}

inline Song::Fields imported(const QString& title, bool withLyrics, DisplayGenre genre = DisplayGenre::rock) {
    Song::Fields fields = bundled(title, QStringLiteral("Local file"), genre, 203.0);
    fields.sourceKind = SourceKind::imported;
    fields.fileReference = standInFileReference();
    if (!withLyrics) {
        fields.lyrics.clear();
    }
    return fields;
}

inline Song::Fields catalogueSong(const QString& title, const QString& id,
                                  DisplayGenre genre = DisplayGenre::hipHop) {
    Song::Fields fields = bundled(title, QStringLiteral("Catalogue Artist"), genre, 222.0);
    fields.sourceKind = SourceKind::catalogue;
    // Catalogue songs made here have no lyrics but carry an id.
    fields.lyrics.clear();
    fields.catalogueId = id;
    return fields;
}

/// `count` songs of every kind and genre with made-up titles; about one in seven a favourite.
inline void fillLibrary(TemporaryStore& store, int count) {
    static const char* const first[] = {"Neon",  "Midnight", "Golden", "Electric", "Velvet", "Crystal",
                                        "Solar", "Paper",    "Silver", "Wild",     "Lunar",  "Summer"};
    static const char* const second[] = {"Heart",  "Skyline", "Rain",  "Echo",   "Runaway", "Garden",
                                         "Comets", "Waves",   "Dream", "Signal", "Parade",  "Lights"};
    static const char* const artists[] = {"The Orbiters", "Nova Kay",    "Luna Park", "Static Bloom",
                                          "Mira & Co",    "Hollow Pine", "Kite Club", "Sunday Static"};
    for (int i = 0; i < count; ++i) {
        // Titles repeat no earlier than every 144 songs, and the trailing number keeps them apart.
        // For example, i = 13 gives "Midnight Skyline 1".
        const QString title =
            QStringLiteral("%1 %2 %3")
                .arg(QString::fromLatin1(first[i % 12]), QString::fromLatin1(second[(i / 12) % 12]))
                .arg(i / 144 + 1);
        // The genres cycle through the first seven entries of allDisplayGenres.
        const auto genre = allDisplayGenres[static_cast<std::size_t>(i % 7)];
        Song::Fields fields =
            bundled(title, QString::fromLatin1(artists[i % 8]), genre, 120.0 + (i * 7) % 180);
        // One song in five is imported and one in five is catalogue; the rest stay bundled. For
        // example, i = 3 is imported with lyrics, i = 8 is imported without, and i = 4 is
        // catalogue with id 1004.
        if (i % 5 == 3) {
            fields.sourceKind = SourceKind::imported;
            fields.fileReference = standInFileReference();
            if (i % 2 == 0) {
                fields.lyrics.clear();
            }
        } else if (i % 5 == 4) {
            fields.sourceKind = SourceKind::catalogue;
            fields.catalogueId = QString::number(1000 + i);
        }
        Song* song = store.add(std::move(fields));
        // The favourites are i = 2, 9, 16, and so on.
        if (i % 7 == 2) {
            song->setIsFavorite(true);
        }
    }
    store.save();
}

/// A file picker that never shows; the test answers each request itself.
class ScriptedFilePicker : public FilePicker {
public:
    // Nothing is shown. A second present before an answer replaces the waiting completion.
    void present(QWidget*, const FilePickRequest& request, Completion completion) override {
        requests.push_back(request);
        m_pending = std::move(completion);
    }

    // True from present until choose or fail, while a completion is waiting.
    bool isShowing() const { return static_cast<bool>(m_pending); }

    /// The user picks `paths` (none: cancels).
    void choose(const QStringList& paths) { finish({paths, std::nullopt}); }
    /// The picker fails.
    void fail(const QString& reason) { finish({{}, reason}); }

    std::vector<FilePickRequest> requests;

private:
    void finish(const FilePickOutcome& outcome) {
        // The completion is taken out before it is called, so one that presents again keeps its
        // new waiting completion. With nothing waiting, an answer does nothing.
        Completion completion = std::move(m_pending);
        m_pending = nullptr;
        if (completion) {
            completion(outcome);
        }
    }

    Completion m_pending;
};

} // namespace vocalyte::songpick_fixtures
