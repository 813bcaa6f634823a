#include "ui/screens/placeholder/PlaceholderScreens.h"

#include "game/BattleController.h"
#include "library/Song.h"
#include "ui/screens/placeholder/PlaceholderScreen.h"

#include <QBoxLayout>
#include <QListWidget>

namespace vocalyte::placeholder {

using Screen = BattleController::Screen;

namespace {

QString singerLine(const Player& player) {
    // trimmed removes the leading space when the player has no avatar.
    const QString emoji = player.avatar ? player.avatar->emoji : QString();
    return QStringLiteral("%1 %2").arg(emoji, player.displayName()).trimmed();
}

} // namespace

QWidget* songPick(BattleController& battle, std::function<std::vector<Song*>()> songs) {
    auto* screen = new PlaceholderScreen(QStringLiteral("Pick a Song"));
    if (const auto singer = battle.currentPlayer()) {
        screen->addLine(QStringLiteral("Singer: %1").arg(singerLine(*singer)));
    }
    auto* list = new QListWidget(screen);
    list->setObjectName(QStringLiteral("songs"));
    // Read once here. The lambda keeps this copy, so each row index maps to the Song it showed.
    const std::vector<Song*> shown = songs();
    for (Song* song : shown) {
        list->addItem(QStringLiteral("%1 — %2").arg(song->title(), song->artist()));
    }
    screen->body()->addWidget(list);
    QObject::connect(list, &QListWidget::itemActivated, screen,
                     [&battle, list, shown](QListWidgetItem* item) {
                         // Rows were added in the order of the copy, so the row number indexes it
                         // directly.
                         Song* song = shown[static_cast<std::size_t>(list->row(item))];
                         battle.setSelectedSong(song);
                         battle.setScreen(Screen::performing);
                     });
    return screen;
}

} // namespace vocalyte::placeholder
