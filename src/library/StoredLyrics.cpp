#include "library/StoredLyrics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace vocalyte::StoredLyrics {

namespace {

// A JSON number, or null for a time that is no number (which decoding then skips).
QByteArray number(double value) {
    if (!std::isfinite(value)) {
        return QByteArrayLiteral("null");
    }
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// The JSON escape of a byte that cannot stand in a string as it is.
void appendEscaped(QByteArray& json, unsigned char byte) {
    switch (byte) {
    case '"':
        json += "\\\"";
        return;
    case '\\':
        json += "\\\\";
        return;
    case '\b':
        json += "\\b";
        return;
    case '\f':
        json += "\\f";
        return;
    case '\n':
        json += "\\n";
        return;
    case '\r':
        json += "\\r";
        return;
    case '\t':
        json += "\\t";
        return;
    default:
        json += "\\u00";
        json += "0123456789abcdef"[byte >> 4];
        json += "0123456789abcdef"[byte & 0xF];
    }
}

// A JSON string of `text` in UTF-8, with quotes, backslashes and control characters escaped; the
// bytes between them are copied in runs.
QByteArray quoted(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray json;
    json.reserve(utf8.size() + 2);
    json += '"';
    qsizetype run = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            continue;
        }
        json.append(utf8.constData() + run, i - run);
        appendEscaped(json, byte);
        run = i + 1;
    }
    json.append(utf8.constData() + run, utf8.size() - run);
    json += '"';
    return json;
}

} // namespace

QByteArray encode(const LyricLines& lines) {
    // Written straight out, as a compact JSON document with sorted keys would be, rather than built
    // as one first, which would hold every line's words once more. Lines that share their words
    // (the tags of one line) are converted once.
    qsizetype expectedSize = 2;
    for (const LyricLine& line : lines) {
        constexpr qsizetype keysAndTime = 40;
        expectedSize += line.text.size() + keysAndTime;
    }
    QByteArray json;
    json.reserve(expectedSize);
    json += '[';
    const QString* previousText = nullptr;
    QByteArray words;
    for (const LyricLine& line : lines) {
        if (previousText == nullptr || !line.text.isSharedWith(*previousText)) {
            words = quoted(line.text);
            previousText = &line.text;
        }
        json += json.size() == 1 ? "{\"text\":" : ",{\"text\":";
        json += words;
        json += ",\"time\":";
        json += number(line.time);
        json += '}';
    }
    json += ']';
    return json;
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
