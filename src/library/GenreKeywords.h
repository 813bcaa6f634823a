#pragma once

#include "library/SongKinds.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vocalyte::SongImporter {

/// One entry of a keyword table: the genre that any of its lower-case keywords gives.
template <typename Genre>
struct KeywordEntry {
    Genre genre;
    QStringList keywords;
};

template <typename Genre>
using KeywordTable = std::vector<KeywordEntry<Genre>>;

/// Moods by keyword, in the order they are tried; the fall-back is `chill`.
const KeywordTable<MoodGenre>& moodKeywords();

/// Display genres by keyword, in the order they are tried; the fall-back is `other`.
const KeywordTable<DisplayGenre>& displayGenreKeywords();

/// The genre of the first entry, in table order, with a keyword that occurs anywhere in the genre
/// names joined by single spaces and lower-cased; `fallback` when none occurs.
template <typename Genre>
Genre classifyGenre(const QStringList& names, const KeywordTable<Genre>& table, Genre fallback) {
    const QString joined = names.join(u' ').toLower();
    for (const KeywordEntry<Genre>& entry : table) {
        for (const QString& keyword : entry.keywords) {
            if (joined.contains(keyword, Qt::CaseSensitive)) {
                return entry.genre;
            }
        }
    }
    return fallback;
}

} // namespace vocalyte::SongImporter
