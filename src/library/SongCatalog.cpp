#include "library/SongCatalog.h"

#include "library/SongStore.h"

#include <QSet>

namespace vocalyte::SongCatalog {

namespace {

std::unique_ptr<Song> bundledSong(const char16_t* audioFileName, const char16_t* title,
                                  const char16_t* artist, MoodGenre genre, DisplayGenre displayGenre,
                                  std::optional<double> durationSeconds = std::nullopt) {
    return std::make_unique<Song>(Song::Fields{
        .title = QString::fromUtf16(title),
        .artist = QString::fromUtf16(artist),
        .audioFileName = QString::fromUtf16(audioFileName),
        .audioFileExtension = QStringLiteral("m4a"),
        .genre = genre,
        .sourceKind = SourceKind::bundled,
        .durationSeconds = durationSeconds,
        .displayGenre = displayGenre,
    });
}

QSet<QString> audioFileNames(const std::vector<std::unique_ptr<Song>>& catalogue) {
    QSet<QString> names;
    for (const auto& song : catalogue) {
        names.insert(song->audioFileName());
    }
    return names;
}

QSet<QString> bundledAudioFileNames(const std::vector<Song*>& stored) {
    QSet<QString> names;
    for (const Song* song : stored) {
        if (song->sourceKind() == SourceKind::bundled) {
            names.insert(song->audioFileName());
        }
    }
    return names;
}

// Inserts the catalogue songs that `stored` lacks and removes the bundled songs the catalogue
// no longer has.
void sync(const std::vector<Song*>& stored, SongStore& songs) {
    std::vector<std::unique_ptr<Song>> catalogue = bundledSongs();
    const QSet<QString> catalogueNames = audioFileNames(catalogue);
    const QSet<QString> storedBundledNames = bundledAudioFileNames(stored);

    for (Song* song : stored) {
        if (song->sourceKind() == SourceKind::bundled && !catalogueNames.contains(song->audioFileName())) {
            songs.remove(song);
        }
    }
    for (auto& song : catalogue) {
        if (!storedBundledNames.contains(song->audioFileName())) {
            songs.insert(std::move(song));
        }
    }
}

} // namespace

std::vector<std::unique_ptr<Song>> bundledSongs() {
    std::vector<std::unique_ptr<Song>> songs;
    songs.push_back(bundledSong(u"StarlightParade", u"Starlight Parade", u"Nova Brass Club",
                                MoodGenre::upliftingJoy, DisplayGenre::jazz, 149.0));
    songs.push_back(bundledSong(u"IslandDance", u"Island Dance", u"Coral Coast", MoodGenre::popEnergetic,
                                DisplayGenre::pop));
    songs.push_back(bundledSong(u"SunnyStreet", u"Sunny Street", u"The Daydreamers", MoodGenre::upliftingJoy,
                                DisplayGenre::pop));
    songs.push_back(bundledSong(u"QuietHours_NightOwl", u"Quiet Hours", u"Night Owl", MoodGenre::chill,
                                DisplayGenre::pop));
    songs.push_back(bundledSong(u"LongGoodbye_VelvetCrooner", u"Long Goodbye", u"Velvet Crooner",
                                MoodGenre::balladSad, DisplayGenre::jazz));
    songs.push_back(bundledSong(u"PaperWings_SoftEcho", u"Paper Wings", u"Soft Echo", MoodGenre::balladSad,
                                DisplayGenre::pop));
    return songs;
}

void syncBundledSongs(SongStore& songs) {
    // A library in step is only read, so it needs no write lock, which another program may hold.
    const auto library = songs.fetchAll();
    if (library && bundledAudioFileNames(*library) == audioFileNames(bundledSongs())) {
        songs.save();
        return;
    }
    // Read again and written under the file's write lock, so that two instances starting together
    // cannot both find the songs missing and both insert them. A failed save keeps the changes pending.
    songs.changeWhileLocked([&songs](const std::vector<Song*>& stored) { sync(stored, songs); });
}

} // namespace vocalyte::SongCatalog
