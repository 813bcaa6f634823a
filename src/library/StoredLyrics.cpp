#include "library/StoredLyrics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vocalyte::StoredLyrics {

QByteArray encode(const LyricLines& lines) {
    QJsonArray array;
    for (const LyricLine& line : lines) {
        array.append(QJsonObject{{QStringLiteral("time"), line.time}, {QStringLiteral("text"), line.text}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

LyricLines decode(const QByteArray& json) {
    LyricLines lines;
    const QJsonArray array = QJsonDocument::fromJson(json).array();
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

} // namespace vocalyte::StoredLyrics
