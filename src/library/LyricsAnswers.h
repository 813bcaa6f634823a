#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace vocalyte::LyricsService {

/// One hit of an LRCLIB search answer; the keys we do not read are ignored.
struct LrclibHit {
    std::optional<double> duration;
    bool instrumental = false;
    std::optional<QString> syncedLyrics;

    /// The hits of an answer body: a JSON array of objects, each with a boolean "instrumental" and
    /// optional numeric "duration" and string "syncedLyrics". None when any of that does not hold.
    static std::optional<std::vector<LrclibHit>> decodeAnswer(const QByteArray& body);
};

/// The answer of the second lyrics service: {"data": {"lyrics": …, "hasTimestamps": …}}, every
/// key optional.
struct LyricaEnvelope {
    struct LyricaData {
        std::optional<QString> lyrics;
        std::optional<bool> hasTimestamps;
    };
    std::optional<LyricaData> data;

    /// None when the body is not such an object or a key holds a value of the wrong type.
    static std::optional<LyricaEnvelope> decode(const QByteArray& body);
};

} // namespace vocalyte::LyricsService
