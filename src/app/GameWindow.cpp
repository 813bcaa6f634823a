/*
 * Builds one game window. A content view is the central widget, sized so the screens get their
 * ideal area below the menu bar. An application menu sits above it: About and update check act on
 * this window, New Window calls back to whoever made it, and Quit closes every window of the
 * application. The update action's enabled state follows the updater through its signal.
 */
#include "app/GameWindow.h"

#include "app/ContentView.h"
#include "app/UpdateDialog.h"
#include "app/WindowPlacement.h"
#include "platform/updates/Updater.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>

namespace vocalyte {

namespace {

/// Sizes of the screens, below the menu bar.
const QSize minimumContentSize(1152, 720);
const QSize idealContentSize(1280, 800);

} // namespace

GameWindow::GameWindow(SongStore& songs, SoundManager& sounds, net::HttpSession& http,
                       const AnimationClock& clock, RenderCache& cache, updates::Updater& updater,
                       VocalyteEngine::Services engineServices, SongPickServices songPickServices,
                       std::function<void()> openNewWindow)
    : m_contentView(new ContentView(songs, sounds, http, clock, cache, std::move(engineServices),
                                    std::move(songPickServices), this)) {
    // Closing the window deletes it along with its content view, and VocalyteApp's QPointer to it
    // then turns null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vocalyte"));
    setCentralWidget(m_contentView);
    buildMenu(updater, std::move(openNewWindow));
    // The screens are laid out for their own size; the menu bar comes on top of it.
    m_contentView->setMinimumSize(minimumContentSize);
    // The height adds the menu bar's hinted height. A 24-pixel bar, for example, gives 1280×824,
    // so the content view itself gets 1280×800.
    resize(idealContentSize + QSize(0, menuBar()->sizeHint().height()));
    centerOnScreen(*this);
}

void GameWindow::buildMenu(updates::Updater& updater, std::function<void()> openNewWindow) {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Vocalyte"));
    menu->addAction(QStringLiteral("About Vocalyte"), this, [this] {
        QMessageBox::about(
            this, QStringLiteral("About Vocalyte"),
            QStringLiteral("Vocalyte %1\nA karaoke battle game.").arg(QApplication::applicationVersion()));
    });
    QAction* checkForUpdates =
        menu->addAction(QStringLiteral("Check for Updates\u2026"), this, [this, &updater] {
            updates::checkAndShowOutcome(updater, this,
                                         QVersionNumber::fromString(QApplication::applicationVersion()));
        });
    checkForUpdates->setObjectName(QStringLiteral("checkForUpdates"));
    checkForUpdates->setEnabled(updater.canCheckForUpdates());
    // After the initial value set above, this connection keeps the action in step with the
    // updater; it ends when the action is destroyed.
    connect(&updater, &updates::Updater::canCheckForUpdatesChanged, checkForUpdates, &QAction::setEnabled);
    menu->addSeparator();
    menu->addAction(QStringLiteral("New Window"), QKeySequence::New, this, std::move(openNewWindow));
    menu->addAction(QStringLiteral("Quit"), QKeySequence::Quit, qApp, &QApplication::closeAllWindows);
}

} // namespace vocalyte
