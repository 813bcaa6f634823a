/*
 * Converts the three song enumerations to the texts stored for them and back. Each case has one
 * fixed name. Reading compares the text exactly, case included, with the name of each case in
 * turn; the raw readers fall back to a default case, and the strict one gives none.
 */
#include "library/SongKinds.h"

namespace vocalyte {

namespace {

// Linear search through the listed cases with the given naming function; "Chill" matches no mood,
// since the comparison is exact.
template <typename Enum, std::size_t N>
std::optional<Enum> caseNamed(QStringView text, const std::array<Enum, N>& cases, QString (*name)(Enum)) {
    for (Enum value : cases) {
        if (text == name(value)) {
            return value;
        }
    }
    return std::nullopt;
}

// Every case must be listed here, or its stored text would read back as bundled.
constexpr std::array<SourceKind, 3> allSourceKinds{SourceKind::bundled, SourceKind::imported,
                                                   SourceKind::catalogue};

} // namespace

QString sourceKindText(SourceKind kind) {
    switch (kind) {
    case SourceKind::bundled:
        return QStringLiteral("bundled");
    case SourceKind::imported:
        return QStringLiteral("imported");
    case SourceKind::catalogue:
        // The stored name differs from the case name and must stay as it is, or catalogue songs
        // already stored would read back as bundled.
        return QStringLiteral("appleMusic");
    }
    // Reached only for a value outside the enumeration; the empty text it gives matches no case
    // when read back.
    return {};
}

QString moodGenreText(MoodGenre genre) {
    switch (genre) {
    case MoodGenre::popEnergetic:
        return QStringLiteral("popEnergetic");
    case MoodGenre::balladSad:
        return QStringLiteral("balladSad");
    case MoodGenre::upliftingJoy:
        return QStringLiteral("upliftingJoy");
    case MoodGenre::chill:
        return QStringLiteral("chill");
    }
    return {};
}

QString displayGenreText(DisplayGenre genre) {
    switch (genre) {
    case DisplayGenre::pop:
        return QStringLiteral("pop");
    case DisplayGenre::rock:
        return QStringLiteral("rock");
    case DisplayGenre::hipHop:
        return QStringLiteral("hipHop");
    case DisplayGenre::country:
        return QStringLiteral("country");
    case DisplayGenre::jazz:
        return QStringLiteral("jazz");
    case DisplayGenre::classical:
        return QStringLiteral("classical");
    case DisplayGenre::other:
        return QStringLiteral("other");
    }
    return {};
}

SourceKind sourceKindFromRaw(QStringView raw) {
    return caseNamed(raw, allSourceKinds, sourceKindText).value_or(SourceKind::bundled);
}

MoodGenre moodGenreFromRaw(QStringView raw) {
    return caseNamed(raw, allMoodGenres, moodGenreText).value_or(MoodGenre::chill);
}

DisplayGenre displayGenreFromRaw(QStringView raw) {
    return displayGenreFromText(raw).value_or(DisplayGenre::other);
}

std::optional<DisplayGenre> displayGenreFromText(QStringView text) {
    return caseNamed(text, allDisplayGenres, displayGenreText);
}

} // namespace vocalyte
