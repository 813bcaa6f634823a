#include "library/SongStore.h"

#include "library/Song.h"

#include <QCollator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vocalyte::SongStore {

namespace {

using store::AttributeType;

QVariant optionalValue(const auto& value) {
    return value ? QVariant(*value) : QVariant();
}

std::optional<QString> optionalText(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional(value.toString());
}

QVariantList songValues(const store::StoredRecord& model) {
    const auto& song = static_cast<const Song&>(model);
    return {
        song.title(),
        song.artist(),
        song.audioFileName(),
        song.audioFileExtension(),
        song.genreRaw(),
        encodeLyrics(song.lyrics()),
        song.sourceKindRaw(),
        optionalValue(song.importedBookmark()),
        song.isFavorite(),
        optionalValue(song.durationSeconds()),
        song.displayGenreRaw(),
        optionalValue(song.appleMusicID()),
        optionalValue(song.artworkURLString()),
    };
}

std::unique_ptr<store::StoredRecord> makeSong(const QVariantList& values) {
    auto song = std::make_unique<Song>(Song::Fields{
        .title = values[0].toString(),
        .artist = values[1].toString(),
        .audioFileName = values[2].toString(),
        .audioFileExtension = values[3].toString(),
        .lyrics = decodeLyrics(values[5].toString()),
        .importedBookmark = values[7].isNull() ? std::nullopt : std::optional(values[7].toByteArray()),
        .appleMusicID = optionalText(values[11]),
        .artworkURLString = optionalText(values[12]),
        .durationSeconds = values[9].isNull() ? std::nullopt : std::optional(values[9].toDouble()),
    });
    // The raw texts are kept exactly as stored, including texts that match no case.
    song->setGenreRaw(values[4].toString());
    song->setSourceKindRaw(values[6].toString());
    song->setIsFavorite(values[8].toBool());
    song->setDisplayGenreRaw(values[10].toString());
    return song;
}

} // namespace

const store::Entity& songEntity() {
    static const store::Entity entity{
        .name = QStringLiteral("Song"),
        .modelType = &Song::staticMetaObject,
        .attributes =
            {
                {QStringLiteral("title"), AttributeType::text},
                {QStringLiteral("artist"), AttributeType::text},
                {QStringLiteral("audioFileName"), AttributeType::text},
                {QStringLiteral("audioFileExtension"), AttributeType::text},
                {QStringLiteral("genreRaw"), AttributeType::text},
                {QStringLiteral("lyrics"), AttributeType::text},
                {QStringLiteral("sourceKindRaw"), AttributeType::text, false,
                 QVariant(QStringLiteral("bundled"))},
                {QStringLiteral("importedBookmark"), AttributeType::bytes, true},
                {QStringLiteral("isFavorite"), AttributeType::boolean, false, QVariant(false)},
                {QStringLiteral("durationSeconds"), AttributeType::real, true},
                {QStringLiteral("displayGenreRaw"), AttributeType::text, false,
                 QVariant(QStringLiteral("other"))},
                {QStringLiteral("appleMusicID"), AttributeType::text, true},
                {QStringLiteral("artworkURLString"), AttributeType::text, true},
            },
        .values = songValues,
        .make = makeSong,
    };
    return entity;
}

const store::Schema& schema() {
    static const store::Schema songSchema{.version = {1, 0, 0}, .entities = {songEntity()}};
    return songSchema;
}

QString encodeLyrics(const LyricLines& lines) {
    QJsonArray array;
    for (const LyricLine& line : lines) {
        array.append(QJsonObject{{QStringLiteral("time"), line.time}, {QStringLiteral("text"), line.text}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

LyricLines decodeLyrics(const QString& json) {
    LyricLines lines;
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
    lines.reserve(static_cast<std::size_t>(array.size()));
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        const QJsonValue time = object.value(QStringLiteral("time"));
        const QJsonValue text = object.value(QStringLiteral("text"));
        if (time.isDouble() && text.isString()) {
            lines.push_back({time.toDouble(), text.toString()});
        }
    }
    return lines;
}

bool titleOrder(const Song& a, const Song& b) {
    static const QCollator collator = [] {
        // The C locale has no collation rules, only code point order; English's are the neutral ones.
        const QLocale system = QLocale::system();
        QCollator c(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator.compare(a.title(), b.title()) < 0;
}

std::unique_ptr<store::LiveQuery> songsByTitle(store::UnitOfWork& context, QObject* parent) {
    return std::make_unique<store::LiveQuery>(
        context, Song::staticMetaObject,
        [](const store::StoredRecord& a, const store::StoredRecord& b) {
            return titleOrder(static_cast<const Song&>(a), static_cast<const Song&>(b));
        },
        parent);
}

} // namespace vocalyte::SongStore
