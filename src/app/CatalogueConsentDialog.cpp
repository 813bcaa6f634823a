/*
 * Asks through a modal question box whether catalogue search and playback may be allowed. The
 * coroutine ends true only when the box was closed by its Allow button.
 */
#include "app/CatalogueConsentDialog.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QMessageBox>
#include <QPushButton>

namespace vocalyte {

QCoro::Task<bool> askCatalogueConsentInDialog() {
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("music", "Apple Music"),
                    QCoreApplication::translate("music",
                                                "Allow Vocalyte to search the Apple Music catalogue and "
                                                "play its tracks?"));
    QPushButton* allow =
        box.addButton(QCoreApplication::translate("music", "Allow"), QMessageBox::AcceptRole);
    box.addButton(QCoreApplication::translate("music", "Don't Allow"), QMessageBox::RejectRole);
    box.setDefaultButton(allow);
    box.setWindowModality(Qt::ApplicationModal);
    // open() returns at once instead of blocking like exec(), so the coroutine suspends until
    // finished fires while the local box stays alive. Escape or Don't Allow leaves clickedButton()
    // different from allow.
    box.open();
    co_await qCoro(&box, &QMessageBox::finished);
    co_return box.clickedButton() == allow;
}

} // namespace vocalyte
