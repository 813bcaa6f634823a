/*
 * Runs one update check and shows what it found in a non-blocking message box: a warning when the
 * check failed, information otherwise.
 */
#include "platform/updates/UpdateDialog.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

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
    // Only reached for a kind value outside the three enumerators, which gives an empty text.
    return {};
}

QCoro::Task<> checkAndShowOutcome(Updater& updater, QWidget* parent, QVersionNumber currentVersion) {
    // The parent may be destroyed while the check is awaited; the guarded pointer then yields
    // null, and the box opens without a parent.
    QPointer<QWidget> window(parent);
    const UpdateCheckOutcome outcome = co_await updater.checkForUpdates();
    auto* box = new QMessageBox(outcome.kind == UpdateCheckOutcome::Kind::failed ? QMessageBox::Warning
                                                                                 : QMessageBox::Information,
                                QObject::tr("Software Update"), describeOutcome(outcome, currentVersion),
                                QMessageBox::Ok, window.data());
    // With this attribute the box deletes itself when closed, since nothing else keeps the
    // pointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace vocalyte::updates
