#pragma once

#include "library/LyricLine.h"
#include "library/LyricsAnswers.h"
#include "platform/files/Resources.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <chrono>
#include <optional>
#include <vector>

namespace vocalyte {

class Song;
namespace net {
class HttpSession;
}

/// Lyric functions of the turn engine and the importers: local files and the online services.
/// Main thread; no state.
namespace LyricsService {

/// Timed lines of an LRC text, sorted by time (stable); empty when no line is timed. Never fails.
/// Safe on any thread.
LyricLines parseLRC(QStringView text);

/// How much of a song's lyrics is kept at most, counted as kept: one line per time tag, each line
/// with its own copy of the words, so a line with many tags counts its words many times. A song has
/// a few hundred short lines; lyrics beyond either bound are refused whole, from a file or the web.
struct LyricsBounds {
    std::size_t lines = 5000;
    /// The words of all lines together, in UTF-8.
    std::size_t textBytes = 1024 * 1024;
};

/// The same, but none as soon as the lines pass `bounds`, so that a huge text costs no more than
/// the bounds. Safe on any thread.
std::optional<LyricLines> parseLRC(QStringView text, LyricsBounds bounds);

/// The parsed `.lrc` resource `name` of the resources; none when the name is empty, the resources have no
/// such resource, or it is not valid UTF-8.
std::optional<LyricLines> bundledLyrics(QStringView name, const files::Resources& resources);

/// The lyrics a turn starts with: the bundled `.lrc` of the song's audio name when it has lines,
/// otherwise the lyrics stored in the song.
LyricLines localLyrics(const Song& song, const files::Resources& resources);

/// The session through which the two online lyrics services are asked, where they are and how long
/// each may take. Tests point both addresses at a local server.
struct OnlineServices {
    /// The services at the addresses set at build time.
    static OnlineServices configured(net::HttpSession& http);
    OnlineServices(net::HttpSession& http, QUrl lrclib, QUrl second);

    /// Must outlive every lookup made with these services.
    net::HttpSession* session;
    /// The LRCLIB service; asked first.
    QUrl lrclibBaseUrl;
    /// The second lyrics service; an empty address means it is not asked.
    QUrl secondBaseUrl;
    /// The identification LRCLIB asks its clients to send.
    QByteArray lrclibUserAgent;
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
};

/// The LRCLIB hit to use, by index: among the non-instrumental hits with synced lyrics, the first
/// when `duration` is absent, otherwise the one whose length is nearest to it (a hit without a
/// length counts as 0 s; the earliest wins a tie). None when no hit qualifies.
std::optional<std::size_t> chooseLrclibHit(const std::vector<LrclibHit>& hits,
                                           std::optional<double> duration);

/// Timed lyrics from the online services for a catalogue song; the empty list at once, without any
/// network access, for any other song. Reads the song before it first suspends. Main thread.
QCoro::Task<LyricLines> fetchOnlineLyrics(const Song& song, OnlineServices services);

/// LRCLIB first, then the second service; the first list with a line wins, else the empty list.
QCoro::Task<LyricLines> fetch(QString title, QString artist, std::optional<double> duration,
                              OnlineServices services);

/// The LRCLIB search; none when the service fails, has no usable hit, or the chosen hit's lyrics
/// pass `LyricsBounds`.
QCoro::Task<std::optional<LyricLines>> searchLRCLIB(QString title, QString artist,
                                                    std::optional<double> duration, OnlineServices services);

/// The second service's lookup; none when it fails, is not configured, has no timed lyrics, or its
/// lyrics pass `LyricsBounds`.
QCoro::Task<std::optional<LyricLines>> fetchLyrica(QString title, QString artist, OnlineServices services);

} // namespace LyricsService

} // namespace vocalyte
