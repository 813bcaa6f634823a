/*
 * Runs an update check as a coroutine and reports its outcome in a message box that frees itself.
 */
#include "app/UpdateDialog.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace vocalyte::updates {

QCoro::Task<> checkAndShowOutcome(Updater& updater, QWidget* parent, QVersionNumber currentVersion) {
    // The QPointer turns null if the window closes during the check, and the box then opens
    // without a parent.
    QPointer<QWidget> window(parent);
    const UpdateCheckOutcome outcome = co_await updater.checkForUpdates();
    auto* box = new QMessageBox(outcome.kind == UpdateCheckOutcome::Kind::failed ? QMessageBox::Warning
                                                                                 : QMessageBox::Information,
                                QObject::tr("Software Update"), describeOutcome(outcome, currentVersion),
                                QMessageBox::Ok, window.data());
    // open() shows the box without blocking this coroutine, and the attribute deletes the box when
    // it is dismissed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace vocalyte::updates
