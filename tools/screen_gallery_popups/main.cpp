// Renders the program's pop-ups in the game's style into PNG files, so the look can be checked by eye: the
// menu bar with its menu open, a song row's context menu with its destructive command highlighted, the
// import alert, the catalogue consent question and the update check's outcome. The pixel ratio is the
// screen's, as on a high-density display.
//   vocalyte_screen_gallery_popups <output folder> [pixel ratio, 1 by default]

#include "GalleryApplication.h"
#include "app/CatalogueConsentDialog.h"
#include "platform/updates/Updater.h"
#include "ui/kit/GameStyle.h"
#include "ui/kit/Palette.h"
#include "ui/screens/songpick/ImportAlert.h"
#include "ui/screens/songpick/ImportMessages.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTest>

using namespace vocalyte;

namespace {

/// `widget` as it shows, on a backdrop-coloured margin so its edges can be judged.
void saveShown(QWidget& widget, const QString& name) {
    QTest::qWait(50);
    const QPixmap shot = widget.grab();
    const qreal ratio = shot.devicePixelRatio();
    QImage sheet((QSizeF(shot.size()) / ratio + QSizeF(40, 40)).toSize() * ratio, QImage::Format_ARGB32);
    sheet.setDevicePixelRatio(ratio);
    QPainter painter(&sheet);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(sheet.size()) / ratio),
                     LinearGradient::spaceBackdrop(QRectF(QPointF(0, 0), QSizeF(sheet.size()) / ratio)));
    painter.drawPixmap(QPointF(20, 20), shot);
    painter.end();
    tools::GalleryApplication::save(sheet, name);
}

QMenu* openMenu(QMenu& menu, QAction* highlighted) {
    menu.popup(QPoint(40, 40));
    QTest::qWait(50);
    menu.setActiveAction(highlighted);
    return &menu;
}

/// The window's menu bar with its one menu open, the same items as the program's.
void menuBar() {
    QMainWindow window;
    window.resize(520, 60);
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Vocalyte"));
    menu->addAction(QStringLiteral("About Vocalyte"));
    QAction* updates = menu->addAction(QStringLiteral("Check for Updates\u2026"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("New Window"), QKeySequence::New);
    menu->addAction(QStringLiteral("Quit"), QKeySequence::Quit);
    window.show();
    QTest::qWait(50);
    saveShown(*window.menuBar(), QStringLiteral("menu-bar"));
    saveShown(*openMenu(*menu, updates), QStringLiteral("menu-bar-menu"));
    menu->hide();
}

/// The context menu of an imported song with lyrics, as the song list builds it.
void contextMenu() {
    for (const bool removeHighlighted : {false, true}) {
        QMenu menu;
        QAction* replace = menu.addAction(QStringLiteral("Replace Lyrics\u2026"));
        QAction* remove = menu.addAction(QStringLiteral("Remove Lyrics"));
        remove->setProperty(GameStyle::destructiveProperty, true);
        saveShown(*openMenu(menu, removeHighlighted ? remove : replace),
                  removeHighlighted ? QStringLiteral("context-menu-remove") : QStringLiteral("context-menu"));
        menu.hide();
    }
}

void importAlert() {
    SongImporter::ImportResult result;
    result.unreadable = {QStringLiteral("b.mp3")};
    result.unmatched = {QStringLiteral("c.lrc")};
    ImportAlert alert(ImportMessages::importErrorSummary(result).value_or(QString()), nullptr);
    alert.show();
    saveShown(alert, QStringLiteral("import-alert"));
}

/// The program's own question, found among the windows while it waits for an answer.
void consent() {
    auto answer = askCatalogueConsentInDialog();
    QTest::qWait(50);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
            saveShown(*box, QStringLiteral("consent"));
            box->reject();
        }
    }
    QTest::qWait(10);
}

void updateOutcome() {
    updates::UpdateCheckOutcome outcome;
    outcome.kind = updates::UpdateCheckOutcome::Kind::updateAvailable;
    outcome.latestVersion = QVersionNumber(1, 2, 0);
    QMessageBox box(QMessageBox::Information, QObject::tr("Software Update"),
                    updates::describeOutcome(outcome, QVersionNumber(1, 1, 0)), QMessageBox::Ok);
    box.show();
    saveShown(box, QStringLiteral("update"));
}

} // namespace

int main(int argc, char** argv) {
    const tools::GalleryApplication app(
        argc, argv,
        {.defaultFolder = QStringLiteral("popups-gallery"), .takesPixelRatio = true, .programStyle = true});
    menuBar();
    contextMenu();
    importAlert();
    consent();
    updateOutcome();
    return 0;
}
