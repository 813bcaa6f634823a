#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

#include <chrono>

namespace vocalyte::net {
class HttpSession;
}

namespace vocalyte::updates {

/// Where the release feed is and how much of the network one check may take.
struct UpdateFeed {
    QUrl url;
    /// The whole check, redirects and a slowly trickling answer included.
    std::chrono::milliseconds timeout{std::chrono::seconds(15)};
    /// A feed holds a few dozen entries; an answer larger than this is not one.
    qint64 maximumBytes = 2 * 1024 * 1024;
};

/// What one update check found.
struct UpdateCheckOutcome {
    enum class Kind { upToDate, updateAvailable, failed };
    Kind kind = Kind::failed;
    /// The newest released version, when the feed could be read.
    QVersionNumber latestVersion;
    /// Why the check failed, for the user.
    QString errorText;
};

/// The text that tells the user what a check found.
QString describeOutcome(const UpdateCheckOutcome& outcome, const QVersionNumber& currentVersion);

/// Checks a release feed (an Atom feed whose entry titles carry version numbers) for a version
/// newer than the running one. Main thread only.
class Updater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
public:
    /// Reads `feed` through `http`, which must outlive the updater.
    Updater(net::HttpSession& http, UpdateFeed feed, QVersionNumber currentVersion,
            QObject* parent = nullptr);

    /// Allows checks from now on.
    void start();
    /// True once started and while no check is running.
    bool canCheckForUpdates() const { return m_canCheck; }
    /// Reads the feed and compares its newest version with the running one.
    QCoro::Task<UpdateCheckOutcome> checkForUpdates();

    /// The newest version named by the entry titles of an Atom feed; null when there is none.
    static QVersionNumber newestVersionInFeed(const QByteArray& feed);

Q_SIGNALS:
    void canCheckForUpdatesChanged(bool canCheck);

private:
    void setCanCheck(bool canCheck);

    net::HttpSession& m_http;
    UpdateFeed m_feed;
    QVersionNumber m_currentVersion;
    bool m_started = false;
    bool m_canCheck = false;
};

} // namespace vocalyte::updates
