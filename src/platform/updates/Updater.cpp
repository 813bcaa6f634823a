#include "platform/updates/Updater.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <memory>

namespace vocalyte::updates {

namespace {

constexpr qint64 maximumFeedBytes = 2 * 1024 * 1024;
constexpr int checkTimeoutMilliseconds = 15000;

} // namespace

Updater::Updater(QNetworkAccessManager& network, QUrl feedUrl, QVersionNumber currentVersion, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_feedUrl(std::move(feedUrl))
    , m_currentVersion(std::move(currentVersion)) {}

void Updater::start() {
    m_started = true;
    setCanCheck(true);
}

void Updater::setCanCheck(bool canCheck) {
    if (m_canCheck == canCheck) {
        return;
    }
    m_canCheck = canCheck;
    Q_EMIT canCheckForUpdatesChanged(canCheck);
}

QVersionNumber Updater::newestVersionInFeed(const QByteArray& feed) {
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
    return reader.hasError() ? QVersionNumber() : newest;
}

QCoro::Task<UpdateCheckOutcome> Updater::checkForUpdates() {
    if (!m_canCheck) {
        co_return UpdateCheckOutcome{UpdateCheckOutcome::Kind::failed, {}, tr("A check is already running.")};
    }
    setCanCheck(false);
    QPointer<Updater> self(this);

    QNetworkRequest request(m_feedUrl);
    request.setTransferTimeout(checkTimeoutMilliseconds);
    request.setMaximumRedirectsAllowed(5);
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    co_await qCoro(reply.get()).waitForFinished();
    if (!self) {
        co_return UpdateCheckOutcome{};
    }
    setCanCheck(m_started);

    if (reply->error() != QNetworkReply::NoError) {
        co_return UpdateCheckOutcome{UpdateCheckOutcome::Kind::failed, {}, reply->errorString()};
    }
    const QByteArray feed = reply->read(maximumFeedBytes);
    const QVersionNumber latest = newestVersionInFeed(feed);
    if (latest.isNull()) {
        co_return UpdateCheckOutcome{
            UpdateCheckOutcome::Kind::failed, {}, tr("The release feed could not be read.")};
    }
    const auto kind = latest > m_currentVersion ? UpdateCheckOutcome::Kind::updateAvailable
                                                : UpdateCheckOutcome::Kind::upToDate;
    co_return UpdateCheckOutcome{kind, latest, {}};
}

} // namespace vocalyte::updates
