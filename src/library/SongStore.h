#pragma once

#include "library/LyricLine.h"
#include "platform/store/LiveQuery.h"
#include "platform/store/Schema.h"
#include "platform/store/UnitOfWork.h"

#include <QObject>
#include <QString>

#include <memory>

namespace vocalyte {

class Song;

/// How songs are kept in the store: the `Song` entity, the song library's schema and its queries.
/// Main thread only.
namespace SongStore {

/// `Song` with its thirteen attributes in schema order; lyrics are kept as JSON text.
const store::Entity& songEntity();
/// The song library's schema: `Song` alone, version 1.0.0.
const store::Schema& schema();

/// Lyric lines as stored: a JSON array of objects with the keys "time" and "text".
QString encodeLyrics(const LyricLines& lines);
/// The lines of stored lyrics; entries that are not such objects are skipped.
LyricLines decodeLyrics(const QString& json);

/// True when `a`'s title sorts before `b`'s: locale-aware, ignoring case, numbers by value.
bool titleOrder(const Song& a, const Song& b);
/// Every song of the context, sorted by title ascending and kept current.
std::unique_ptr<store::LiveQuery> songsByTitle(store::UnitOfWork& context, QObject* parent = nullptr);

} // namespace SongStore

} // namespace vocalyte
