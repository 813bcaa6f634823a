#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

class QNetworkAccessManager;

namespace vocalyte::updates {

/// What one update check found.
struct UpdateCheckOutcome {
    enum class Kind { upToDate, updateAvailable, failed };
    Kind kind = Kind::failed;
    /// The newest released version, when the feed could be read.
    QVersionNumber latestVersion;
    /// Why the check failed, for the user.
    QString errorText;
};

/// Checks a release feed (an Atom feed whose entry titles carry version numbers) for a version
/// newer than the running one. Main thread only.
class Updater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
public:
    Updater(QNetworkAccessManager& network, QUrl feedUrl, QVersionNumber currentVersion,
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

    QNetworkAccessManager& m_network;
    QUrl m_feedUrl;
    QVersionNumber m_currentVersion;
    bool m_started = false;
    bool m_canCheck = false;
};

} // namespace vocalyte::updates
