/*
 * Queries a song catalogue over HTTP and turns its JSON answers into CatalogueTrack lists. search
 * and lookup build a URL from the base address and pass it to requestSongs, which checks the
 * transfer and status and hands the body to songsInAnswer. songsInAnswer parses the results array
 * and runs readItem on each entry. Each item reads as a song, as skipped, or as malformed, and a
 * single malformed item makes the whole answer unreadable.
 */
#include "platform/music/Catalogue.h"

#include "platform/net/Endpoint.h"
#include "platform/net/HttpSession.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace vocalyte::music {

namespace {

// An answer is rejected whole when a key we read holds a value of the wrong type; an absent or
// null key reads as absent.
struct Field {
    QJsonValue value;
    bool present() const { return !value.isUndefined() && !value.isNull(); }
};

// Accepts only whole positive numbers up to 2^53, where doubles still hold integers exactly:
// 12345.0 gives "12345", while 0, -3 and 1.5 give none.
std::optional<QString> identifierText(const QJsonValue& value) {
    constexpr double largestExactInteger = 9007199254740992.0; // 2^53
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (number < 1 || number > largestExactInteger || std::floor(number) != number) {
        return std::nullopt;
    }
    return QString::number(static_cast<qint64>(number));
}

enum class ItemReading { song, notASong, malformed };

ItemReading readItem(const QJsonObject& item, CatalogueTrack& track) {
    const Field kind{item.value(QLatin1String("kind"))};
    const Field trackId{item.value(QLatin1String("trackId"))};
    const Field trackName{item.value(QLatin1String("trackName"))};
    const Field artistName{item.value(QLatin1String("artistName"))};
    const Field genre{item.value(QLatin1String("primaryGenreName"))};
    const Field artwork{item.value(QLatin1String("artworkUrl100"))};
    const Field millis{item.value(QLatin1String("trackTimeMillis"))};
    const Field preview{item.value(QLatin1String("previewUrl"))};

    // Types are checked before anything else, so a wrongly typed field rejects the answer even in
    // an item that would otherwise be skipped.
    for (const Field* text : {&kind, &trackName, &artistName, &genre, &artwork, &preview}) {
        if (text->present() && !text->value.isString()) {
            return ItemReading::malformed;
        }
    }
    if (millis.present() && !millis.value.isDouble()) {
        return ItemReading::malformed;
    }
    // An absent kind is accepted; any other kind text, such as "music-video", skips the item.
    if (kind.present() && kind.value.toString() != u"song") {
        return ItemReading::notASong;
    }
    const auto id = trackId.present() ? identifierText(trackId.value) : std::nullopt;
    // A present identifier that is not a whole positive number, such as the string "123", makes
    // the answer malformed, while a missing one only skips the item.
    if (trackId.present() && !id) {
        return ItemReading::malformed;
    }
    if (!id || !trackName.present() || !artistName.present()) {
        return ItemReading::notASong;
    }

    track.id = *id;
    track.title = trackName.value.toString();
    track.artistName = artistName.value.toString();
    // Empty genre and artwork texts leave those fields at their defaults.
    if (genre.present() && !genre.value.toString().isEmpty()) {
        track.genreNames = {genre.value.toString()};
    }
    if (artwork.present() && !artwork.value.toString().isEmpty()) {
        track.artworkTemplate = artwork.value.toString();
    }
    // Milliseconds become seconds, so 215000 gives 215.0; a negative value leaves the duration
    // unset.
    if (millis.present() && millis.value.toDouble() >= 0) {
        track.duration = millis.value.toDouble() / 1000.0;
    }
    // A preview that is not a valid http or https address is dropped without making the item
    // malformed; the scheme test ignores case.
    if (preview.present()) {
        const QUrl url(preview.value.toString(), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == u"https" || scheme == u"http")) {
            track.previewUrl = url;
        }
    }
    return ItemReading::song;
}

QString unreadableAnswerText() {
    return QCoreApplication::translate("music", "The music catalogue's answer could not be read.");
}

QCoro::Task<CatalogueResult> requestSongs(net::HttpSession& http, QUrl url,
                                          std::chrono::milliseconds timeout) {
    // An empty address gives an error result without sending any request.
    if (url.isEmpty()) {
        co_return CatalogueResult{
            std::nullopt, QCoreApplication::translate("music", "The music catalogue's address is not set.")};
    }
    net::GetOptions options;
    options.timeout = timeout;
    const net::GetResult result = co_await http.get(url, options);
    // A failed transfer passes on the session's own error text.
    if (!result.answer) {
        co_return CatalogueResult{std::nullopt, result.errorText};
    }
    // Only 2xx statuses are read; a 304 or 404, for example, becomes an error naming that status.
    if (result.answer->status < 200 || result.answer->status > 299) {
        co_return CatalogueResult{
            std::nullopt, QCoreApplication::translate("music", "The music catalogue answered with status %1.")
                              .arg(result.answer->status)};
    }
    auto songs = Catalogue::songsInAnswer(result.answer->body);
    if (!songs) {
        co_return CatalogueResult{std::nullopt, unreadableAnswerText()};
    }
    co_return CatalogueResult{std::move(songs), QString()};
}

} // namespace

// Keeps a pointer to http, so the session must outlive this catalogue and every request it starts.
Catalogue::Catalogue(net::HttpSession& http, QUrl baseUrl, std::chrono::milliseconds timeout)
    : m_http(&http)
    , m_baseUrl(std::move(baseUrl))
    , m_timeout(timeout) {}

QUrl Catalogue::defaultBaseUrl() {
    return QUrl(QStringLiteral(VOCALYTE_CATALOGUE_BASE_URL));
}

QCoro::Task<CatalogueResult> Catalogue::search(const QString& term, int limit) const {
    // limit is sent as decimal text, and entity is fixed to song.
    return requestSongs(*m_http,
                        net::endpoint(m_baseUrl, QStringLiteral("/search"),
                                      {{QStringLiteral("term"), term},
                                       {QStringLiteral("entity"), QStringLiteral("song")},
                                       {QStringLiteral("limit"), QString::number(limit)}}),
                        m_timeout);
}

QCoro::Task<CatalogueResult> Catalogue::lookup(const QString& id) const {
    return requestSongs(*m_http,
                        net::endpoint(m_baseUrl, QStringLiteral("/lookup"), {{QStringLiteral("id"), id}}),
                        m_timeout);
}

std::optional<std::vector<CatalogueTrack>> Catalogue::songsInAnswer(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    const Field count{root.value(QLatin1String("resultCount"))};
    const QJsonValue results = root.value(QLatin1String("results"));
    // resultCount is only type-checked and never compared with the array's length.
    if ((count.present() && !count.value.isDouble()) || !results.isArray()) {
        return std::nullopt;
    }
    std::vector<CatalogueTrack> songs;
    // An empty results array gives an empty list, unlike none, which means the answer could not be
    // read.
    for (const QJsonValue& item : results.toArray()) {
        // A non-object entry rejects the whole answer, just as a malformed item does.
        if (!item.isObject()) {
            return std::nullopt;
        }
        CatalogueTrack track;
        switch (readItem(item.toObject(), track)) {
        case ItemReading::song:
            songs.push_back(std::move(track));
            break;
        case ItemReading::notASong:
            break;
        case ItemReading::malformed:
            return std::nullopt;
        }
    }
    return songs;
}

} // namespace vocalyte::music
