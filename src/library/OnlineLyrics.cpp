/*
 * Asks two online lyrics services for a song's timed lyrics and turns their JSON answers into
 * lyric lines. fetch asks LRCLIB's search first and asks the second service only when that gives
 * no line. Each lookup builds its address from a base URL, awaits one GET on the shared session,
 * decodes the body strictly and parses the chosen LRC text within the default LyricsBounds. Every
 * failure along the way (no address, no answer, malformed JSON, wrong value types, no usable hit)
 * yields none rather than an error, so fetch simply moves on. Each coroutine gets its own copy of
 * OnlineServices, but all copies point at the same session.
 */
#include "library/LyricsService.h"
#include "library/Song.h"
#include "platform/net/Endpoint.h"
#include "platform/net/HttpSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace vocalyte::LyricsService {

namespace {

// A JSON value that may be missing or null, both of which read as absent.
bool isAbsent(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

// A missing or null value reports success and leaves `out` untouched. A present value of the wrong
// type reports failure, so the caller can reject the whole answer. `isType` is a QJsonValue
// predicate such as isDouble, and `read` converts the value only after that predicate holds.
template <typename T, typename Read>
bool readOptional(const QJsonValue& value, bool (QJsonValue::*isType)() const, Read read,
                  std::optional<T>& out) {
    if (isAbsent(value)) {
        return true;
    }
    if (!(value.*isType)()) {
        return false;
    }
    out = read(value);
    return true;
}

// Any parse error gives none. A top-level array or object comes back wrapped as a QJsonValue, so
// callers still check which of the two they got.
std::optional<QJsonValue> parseJson(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// Gives the empty list as a task, so fetchOnlineLyrics, which is not itself a coroutine, can
// return early without starting a request.
QCoro::Task<LyricLines> noLyrics() {
    co_return LyricLines{};
}

} // namespace

OnlineServices OnlineServices::configured(net::HttpSession& http) {
    return OnlineServices(http, QUrl(QStringLiteral(VOCALYTE_LRCLIB_BASE_URL)),
                          QUrl(QStringLiteral(VOCALYTE_SECOND_LYRICS_BASE_URL)));
}

OnlineServices::OnlineServices(net::HttpSession& http, QUrl lrclib, QUrl second)
    : session(&http)
    , lrclibBaseUrl(std::move(lrclib))
    , secondBaseUrl(std::move(second))
    , lrclibUserAgent(QByteArrayLiteral("Vocalyte/1.0 (" VOCALYTE_PROJECT_URL ")")) {}

// One bad item rejects the whole answer, not just that hit: an item that is not an object, lacks a
// boolean "instrumental", or holds a "duration" or "syncedLyrics" of the wrong type. An empty
// array gives an empty list.
std::optional<std::vector<LrclibHit>> LrclibHit::decodeAnswer(const QByteArray& body) {
    const auto json = parseJson(body);
    if (!json || !json->isArray()) {
        return std::nullopt;
    }
    std::vector<LrclibHit> hits;
    for (const QJsonValue& item : json->toArray()) {
        if (!item.isObject()) {
            return std::nullopt;
        }
        const QJsonObject object = item.toObject();
        const QJsonValue instrumental = object.value(QLatin1String("instrumental"));
        if (!instrumental.isBool()) {
            return std::nullopt;
        }
        LrclibHit hit;
        hit.instrumental = instrumental.toBool();
        if (!readOptional(
                object.value(QLatin1String("duration")), &QJsonValue::isDouble,
                [](const QJsonValue& v) { return v.toDouble(); }, hit.duration) ||
            !readOptional(
                object.value(QLatin1String("syncedLyrics")), &QJsonValue::isString,
                [](const QJsonValue& v) { return v.toString(); }, hit.syncedLyrics)) {
            return std::nullopt;
        }
        hits.push_back(std::move(hit));
    }
    return hits;
}

std::optional<LyricaEnvelope> LyricaEnvelope::decode(const QByteArray& body) {
    const auto json = parseJson(body);
    if (!json || !json->isObject()) {
        return std::nullopt;
    }
    LyricaEnvelope envelope;
    const QJsonValue data = json->toObject().value(QLatin1String("data"));
    // A missing or null "data" still decodes, as an envelope with no data, which fetchLyrica then
    // treats as no lyrics. Only a present "data" that is not an object fails.
    if (isAbsent(data)) {
        return envelope;
    }
    if (!data.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = data.toObject();
    LyricaData fields;
    if (!readOptional(
            object.value(QLatin1String("lyrics")), &QJsonValue::isString,
            [](const QJsonValue& v) { return v.toString(); }, fields.lyrics) ||
        !readOptional(
            object.value(QLatin1String("hasTimestamps")), &QJsonValue::isBool,
            [](const QJsonValue& v) { return v.toBool(); }, fields.hasTimestamps)) {
        return std::nullopt;
    }
    envelope.data = fields;
    return envelope;
}

std::optional<std::size_t> chooseLrclibHit(const std::vector<LrclibHit>& hits,
                                           std::optional<double> duration) {
    // Example: with a duration of 200 and qualifying hits of 195 s, 206 s and no length, the
    // distances are 5, 6 and 200, so index 0 wins. The strict `<` keeps the earlier hit on a tie.
    std::optional<std::size_t> chosen;
    double chosenDistance = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const LrclibHit& hit = hits[i];
        if (hit.instrumental || !hit.syncedLyrics || hit.syncedLyrics->isEmpty()) {
            continue;
        }
        if (!duration) {
            return i;
        }
        const double distance = std::abs(hit.duration.value_or(0.0) - *duration);
        if (!chosen || distance < chosenDistance) {
            chosen = i;
            chosenDistance = distance;
        }
    }
    return chosen;
}

// Not a coroutine, so the source kind, title, artist and duration are all read right here and
// handed to fetch as copies before anything suspends.
QCoro::Task<LyricLines> fetchOnlineLyrics(const Song& song, OnlineServices services) {
    if (song.sourceKind() != SourceKind::catalogue) {
        return noLyrics();
    }
    return fetch(song.title(), song.artist(), song.durationSeconds(), std::move(services));
}

// Takes its arguments by value, so they stay alive across both suspensions.
QCoro::Task<LyricLines> fetch(QString title, QString artist, std::optional<double> duration,
                              OnlineServices services) {
    // An empty parsed list, such as LRC text with no timed line, counts as a miss, so the second
    // service is still asked.
    if (auto lines = co_await searchLRCLIB(title, artist, duration, services); lines && !lines->empty()) {
        co_return std::move(*lines);
    }
    if (auto lines = co_await fetchLyrica(title, artist, services); lines && !lines->empty()) {
        co_return std::move(*lines);
    }
    co_return LyricLines{};
}

QCoro::Task<std::optional<LyricLines>> searchLRCLIB(QString title, QString artist,
                                                    std::optional<double> duration, OnlineServices services) {
    // The query "q" is the title and artist joined by one space. An empty URL from endpoint ends
    // the lookup with none, without sending a request.
    const QUrl url = net::endpoint(services.lrclibBaseUrl, QStringLiteral("/api/search"),
                                   {{QStringLiteral("q"), title + u' ' + artist}});
    if (url.isEmpty()) {
        co_return std::nullopt;
    }
    net::GetOptions options;
    options.timeout = services.timeout;
    // Only the LRCLIB request sends the User-Agent header.
    options.headers.append({QByteArrayLiteral("User-Agent"), services.lrclibUserAgent});
    const net::GetResult result = co_await services.session->get(url, options);
    if (!result.answer) {
        co_return std::nullopt;
    }
    const auto hits = LrclibHit::decodeAnswer(result.answer->body);
    if (!hits) {
        co_return std::nullopt;
    }
    const auto chosen = chooseLrclibHit(*hits, duration);
    if (!chosen) {
        co_return std::nullopt;
    }
    // chooseLrclibHit only returns indexes of hits with present, non-empty synced lyrics, so this
    // dereference holds. The bounded parseLRC gives none when the lines pass the bounds.
    co_return parseLRC(*hits->at(*chosen).syncedLyrics, LyricsBounds{});
}

QCoro::Task<std::optional<LyricLines>> fetchLyrica(QString title, QString artist, OnlineServices services) {
    const QUrl url = net::endpoint(services.secondBaseUrl, QStringLiteral("/lyrics/"),
                                   {{QStringLiteral("artist"), artist},
                                    {QStringLiteral("song"), title},
                                    {QStringLiteral("timestamps"), QStringLiteral("true")}});
    if (url.isEmpty()) {
        co_return std::nullopt;
    }
    net::GetOptions options;
    options.timeout = services.timeout;
    const net::GetResult result = co_await services.session->get(url, options);
    if (!result.answer) {
        co_return std::nullopt;
    }
    const auto envelope = LyricaEnvelope::decode(result.answer->body);
    // `!= true` also rejects an absent hasTimestamps, so only answers that state they are timed
    // get parsed.
    if (!envelope || !envelope->data || envelope->data->hasTimestamps != true || !envelope->data->lyrics ||
        envelope->data->lyrics->isEmpty()) {
        co_return std::nullopt;
    }
    co_return parseLRC(*envelope->data->lyrics, LyricsBounds{});
}

} // namespace vocalyte::LyricsService
