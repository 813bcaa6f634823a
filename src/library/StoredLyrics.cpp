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

const char* shortEscape(char c) {
    switch (c) {
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return nullptr;
    }
}

// A JSON string of `text` in UTF-8, with quotes, backslashes and control characters escaped.
QByteArray quoted(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray json;
    json.reserve(utf8.size() + 2);
    json += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (const char* shortForm = shortEscape(c)) {
            json += shortForm;
        } else if (byte < 0x20) {
            json += "\\u00";
            json += "0123456789abcdef"[byte >> 4];
            json += "0123456789abcdef"[byte & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
    return json;
}

} // namespace

QByteArray encode(const LyricLines& lines) {
    // Written straight out, as a compact JSON document with sorted keys would be, rather than built
    // as one first, which would hold every line's words once more. Lines that share their words
    // (the tags of one line) are converted once.
    QByteArray json("[");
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
