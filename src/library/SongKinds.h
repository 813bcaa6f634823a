#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace vocalyte {

/// Where a song's audio comes from; stored as text in `Song::sourceKindRaw` (`catalogue` as "appleMusic").
enum class SourceKind { bundled, imported, catalogue };

/// A song's mood, which picks the face score's target profile; stored in `Song::genreRaw`.
enum class MoodGenre { popEnergetic, balladSad, upliftingJoy, chill };

/// The genre shown in the genre grid and on artwork; stored in `Song::displayGenreRaw`.
enum class DisplayGenre { pop, rock, hipHop, country, jazz, classical, other };

inline constexpr std::array<DisplayGenre, 7> allDisplayGenres{
    DisplayGenre::pop,  DisplayGenre::rock,      DisplayGenre::hipHop, DisplayGenre::country,
    DisplayGenre::jazz, DisplayGenre::classical, DisplayGenre::other};
inline constexpr std::array<MoodGenre, 4> allMoodGenres{MoodGenre::popEnergetic, MoodGenre::balladSad,
                                                        MoodGenre::upliftingJoy, MoodGenre::chill};

QString sourceKindText(SourceKind kind);
QString moodGenreText(MoodGenre genre);
QString displayGenreText(DisplayGenre genre);

/// Stored texts that match no case read as the default case: bundled, chill and other.
SourceKind sourceKindFromRaw(QStringView raw);
MoodGenre moodGenreFromRaw(QStringView raw);
DisplayGenre displayGenreFromRaw(QStringView raw);

/// Strict conversion: none for any text that is not exactly a case name.
std::optional<DisplayGenre> displayGenreFromText(QStringView text);

} // namespace vocalyte
