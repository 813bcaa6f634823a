#pragma once

#include "library/LyricLine.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <vector>

namespace vocalyte {

class Song;

namespace LyricsService {

/// Where the two online lyrics services are and how long each may take. The default is the
/// build-time configuration; tests point both addresses at a local server.
struct OnlineServices {
    OnlineServices();
    OnlineServices(QUrl lrclib, QUrl second);

    /// The LRCLIB service; asked first.
    QUrl lrclibBaseUrl;
    /// The second lyrics service; an empty address means it is not asked.
    QUrl secondBaseUrl;
    /// The identification LRCLIB asks its clients to send.
    QByteArray lrclibUserAgent;
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
};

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

/// The LRCLIB hit to use, by index: among the non-instrumental hits with synced lyrics, the first
/// when `duration` is absent, otherwise the one whose length is nearest to it (a hit without a
/// length counts as 0 s; the earliest wins a tie). None when no hit qualifies.
std::optional<std::size_t> chooseLrclibHit(const std::vector<LrclibHit>& hits,
                                           std::optional<double> duration);

/// Timed lyrics from the online services for a catalogue song; the empty list at once, without any
/// network access, for any other song. Reads the song before it first suspends. Main thread.
QCoro::Task<LyricLines> fetchOnlineLyrics(const Song& song, OnlineServices services = {});

/// LRCLIB first, then the second service; the first list with a line wins, else the empty list.
QCoro::Task<LyricLines> fetch(QString title, QString artist, std::optional<double> duration,
                              OnlineServices services = {});

/// The LRCLIB search; none when the service fails or has no usable hit.
QCoro::Task<std::optional<LyricLines>>
searchLRCLIB(QString title, QString artist, std::optional<double> duration, OnlineServices services = {});

/// The second service's lookup; none when it fails, is not configured or has no timed lyrics.
QCoro::Task<std::optional<LyricLines>> fetchLyrica(QString title, QString artist,
                                                   OnlineServices services = {});

} // namespace LyricsService

} // namespace vocalyte
