/*
 * Fetches a release feed through an HTTP session, finds the highest version among its Atom entry
 * titles and compares it with the running version. Checks are refused until start is called and
 * while one is running. checkForUpdates clears canCheck before the request and restores it to the
 * started state once the answer arrives, emitting canCheckForUpdatesChanged on each change. Every
 * failure becomes an outcome of kind failed carrying a text for the user.
 */
#include "platform/updates/Updater.h"

#include "platform/net/HttpSession.h"

#include <QPointer>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace vocalyte::updates {

QString describeOutcome(const UpdateCheckOutcome& outcome, const QVersionNumber& currentVersion) {
    switch (outcome.kind) {
    case UpdateCheckOutcome::Kind::upToDate:
        return QObject::tr("Vocalyte %1 is the newest version.").arg(currentVersion.toString());
    case UpdateCheckOutcome::Kind::updateAvailable:
        return QObject::tr("Vocalyte %1 is available (you have %2).")
            .arg(outcome.latestVersion.toString(), currentVersion.toString());
    case UpdateCheckOutcome::Kind::failed:
        return QObject::tr("Could not check for updates: %1").arg(outcome.errorText);
    }
    return {};
}

Updater::Updater(net::HttpSession& http, UpdateFeed feed, QVersionNumber currentVersion, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_feed(std::move(feed))
    , m_currentVersion(std::move(currentVersion)) {}

void Updater::start() {
    m_started = true;
    setCanCheck(true);
}

void Updater::setCanCheck(bool canCheck) {
    // Emits only on a real change, so listeners never see the same value twice in a row.
    if (m_canCheck == canCheck) {
        return;
    }
    m_canCheck = canCheck;
    Q_EMIT canCheckForUpdatesChanged(canCheck);
}

QVersionNumber Updater::newestVersionInFeed(const QByteArray& feed) {
    // The pattern needs at least two dot-separated numbers: "Vocalyte 2.10 released" gives 2.10,
    // which beats 2.9 because segments compare as numbers, while "Release 7" matches nothing.
    static const QRegularExpression versionPattern(QStringLiteral("(\\d+(?:\\.\\d+)+)"));
    QVersionNumber newest;
    QXmlStreamReader reader(feed);
    bool inEntry = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"entry") {
            inEntry = true;
        } else if (reader.isEndElement() && reader.name() == u"entry") {
            inEntry = false;
        } else if (inEntry && reader.isStartElement() && reader.name() == u"title") {
            const auto match = versionPattern.match(reader.readElementText());
            if (match.hasMatch()) {
                newest = std::max(newest, QVersionNumber::fromString(match.captured(1)));
            }
        }
    }
    // Malformed XML anywhere discards the versions already seen, and the caller then reports the
    // feed as unreadable.
    return reader.hasError() ? QVersionNumber() : newest;
}

QCoro::Task<UpdateCheckOutcome> Updater::checkForUpdates() {
    // This path is also taken before start, while canCheck is still false.
    if (!m_canCheck) {
        co_return UpdateCheckOutcome{UpdateCheckOutcome::Kind::failed, {}, tr("A check is already running.")};
    }
    setCanCheck(false);
    QPointer<Updater> self(this);

    net::GetOptions options;
    options.timeout = m_feed.timeout;
    options.maximumBytes = m_feed.maximumBytes;
    const net::GetResult result = co_await m_http.get(m_feed.url, options);
    // The updater was destroyed during the request, so a default outcome is returned without
    // touching its members.
    if (!self) {
        co_return UpdateCheckOutcome{};
    }
    setCanCheck(m_started);

    if (!result.answer) {
        co_return UpdateCheckOutcome{UpdateCheckOutcome::Kind::failed, {}, result.errorText};
    }
    if (result.answer->status < 200 || result.answer->status > 299) {
        co_return UpdateCheckOutcome{
            UpdateCheckOutcome::Kind::failed,
            {},
            tr("The release feed answered with status %1.").arg(result.answer->status)};
    }
    const QVersionNumber latest = newestVersionInFeed(result.answer->body);
    if (latest.isNull()) {
        co_return UpdateCheckOutcome{
            UpdateCheckOutcome::Kind::failed, {}, tr("The release feed could not be read.")};
    }
    // A feed version equal to or older than the running one counts as up to date.
    const auto kind = latest > m_currentVersion ? UpdateCheckOutcome::Kind::updateAvailable
                                                : UpdateCheckOutcome::Kind::upToDate;
    co_return UpdateCheckOutcome{kind, latest, {}};
}

} // namespace vocalyte::updates
