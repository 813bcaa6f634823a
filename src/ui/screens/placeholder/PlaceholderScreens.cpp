#include "ui/screens/placeholder/PlaceholderScreens.h"

#include "game/BattleController.h"
#include "library/Song.h"
#include "ui/screens/placeholder/PlaceholderScreen.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace vocalyte::placeholder {

using Screen = BattleController::Screen;

namespace {

QSpinBox* addCountChooser(PlaceholderScreen* screen, const QString& name, qint64 value, int minimum,
                          int maximum, std::function<void(qint64)> onChange) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(name, screen));
    auto* chooser = new QSpinBox(screen);
    chooser->setObjectName(name);
    chooser->setRange(minimum, maximum);
    chooser->setValue(static_cast<int>(value));
    QObject::connect(chooser, &QSpinBox::valueChanged, screen, [onChange](int count) { onChange(count); });
    row->addWidget(chooser);
    screen->body()->addLayout(row);
    return chooser;
}

QString singerLine(const Player& player) {
    const QString emoji = player.avatar ? player.avatar->emoji : QString();
    return QStringLiteral("%1 %2").arg(emoji, player.displayName()).trimmed();
}

} // namespace

QWidget* home(BattleController& battle) {
    auto* screen = new PlaceholderScreen(QStringLiteral("VOCALYTE"));
    screen->addLine(QStringLiteral("A karaoke battle for two to five singers."));
    screen->addAction(QStringLiteral("Play"), [&battle] { battle.setScreen(Screen::setup); });
    return screen;
}

QWidget* setup(BattleController& battle) {
    auto* screen = new PlaceholderScreen(QStringLiteral("Battle Setup"));
    addCountChooser(screen, QStringLiteral("Singers"), battle.playerCount(), 2, 5,
                    [&battle](qint64 count) { battle.setPlayerCount(count); });
    addCountChooser(screen, QStringLiteral("Rounds"), battle.roundCount(), 1, 5,
                    [&battle](qint64 count) { battle.setRoundCount(count); });
    screen->addAction(QStringLiteral("Back"), [&battle] { battle.setScreen(Screen::home); });
    screen->addAction(QStringLiteral("Next"), [&battle] { battle.preparePlayers(); });
    return screen;
}

QWidget* avatars(BattleController& battle) {
    auto* screen = new PlaceholderScreen(QStringLiteral("Pick Your Avatars"));
    for (qint64 index = 0; index < static_cast<qint64>(battle.players().size()); ++index) {
        auto* row = new QHBoxLayout;
        auto* name = new QLineEdit(battle.players()[static_cast<std::size_t>(index)].name, screen);
        name->setObjectName(QStringLiteral("name%1").arg(index));
        name->setPlaceholderText(QStringLiteral("Singer %1").arg(index + 1));
        QObject::connect(name, &QLineEdit::textEdited, screen,
                         [&battle, index](const QString& text) { battle.setName(text, index); });
        auto* avatar = new QComboBox(screen);
        avatar->setObjectName(QStringLiteral("avatar%1").arg(index));
        avatar->addItem(QStringLiteral("Choose an avatar"));
        for (const Avatar& choice : Avatar::all()) {
            avatar->addItem(QStringLiteral("%1 %2").arg(choice.emoji, choice.name));
        }
        QObject::connect(avatar, &QComboBox::activated, screen, [&battle, index](int item) {
            if (item > 0) {
                battle.setAvatar(Avatar::all()[static_cast<std::size_t>(item - 1)], index);
            }
        });
        row->addWidget(name);
        row->addWidget(avatar);
        screen->body()->addLayout(row);
    }
    screen->addAction(QStringLiteral("Back"), [&battle] { battle.setScreen(Screen::setup); });
    QPushButton* start = screen->addAction(QStringLiteral("Start"), [&battle] {
        if (battle.canStart()) {
            battle.setScreen(Screen::order);
        }
    });
    const auto updateStart = [&battle, start] { start->setEnabled(battle.canStart()); };
    updateStart();
    QObject::connect(&battle, &BattleController::playersChanged, start, updateStart);
    return screen;
}

QWidget* order(BattleController& battle) {
    auto* screen = new PlaceholderScreen(QStringLiteral("Mic Roulette"));
    QLabel* line = screen->addLine(QString());
    const auto showOrder = [&battle, line] {
        QStringList singers;
        for (qint64 index : battle.order()) {
            singers << singerLine(battle.players()[static_cast<std::size_t>(index)]);
        }
        line->setText(singers.join(QStringLiteral("  →  ")));
    };
    showOrder();
    QObject::connect(&battle, &BattleController::orderChanged, line, showOrder);
    screen->addAction(QStringLiteral("Back"), [&battle] { battle.preparePlayers(); });
    screen->addAction(QStringLiteral("Spin"), [&battle] { battle.shuffleOrder(); });
    screen->addAction(QStringLiteral("Start"), [&battle] { battle.startBattle(); });
    return screen;
}

QWidget* roundIntro(BattleController& battle) {
    auto* screen = new PlaceholderScreen(
        QStringLiteral("Round %1 of %2").arg(battle.currentRound()).arg(battle.roundCount()));
    if (const auto singer = battle.currentPlayer()) {
        screen->addLine(QStringLiteral("Up next: %1").arg(singerLine(*singer)));
    }
    screen->addAction(QStringLiteral("Pick a Song"), [&battle] { battle.setScreen(Screen::songPick); });
    return screen;
}

QWidget* songPick(BattleController& battle, std::function<std::vector<Song*>()> songs) {
    auto* screen = new PlaceholderScreen(QStringLiteral("Pick a Song"));
    if (const auto singer = battle.currentPlayer()) {
        screen->addLine(QStringLiteral("Singer: %1").arg(singerLine(*singer)));
    }
    auto* list = new QListWidget(screen);
    list->setObjectName(QStringLiteral("songs"));
    const std::vector<Song*> shown = songs();
    for (Song* song : shown) {
        list->addItem(QStringLiteral("%1 — %2").arg(song->title(), song->artist()));
    }
    screen->body()->addWidget(list);
    QObject::connect(list, &QListWidget::itemActivated, screen,
                     [&battle, list, shown](QListWidgetItem* item) {
                         Song* song = shown[static_cast<std::size_t>(list->row(item))];
                         battle.setSelectedSong(song);
                         battle.setScreen(Screen::performing);
                     });
    return screen;
}

QWidget* result(BattleController& battle) {
    const TurnResult& turn = battle.lastTurnResult();
    auto* screen = new PlaceholderScreen(QStringLiteral("Score %1").arg(turn.overall));
    screen->addLine(QStringLiteral("Pitch %1 · Expression %2").arg(turn.pitch).arg(turn.facialExpression));
    if (const auto next = battle.nextPlayer()) {
        screen->addLine(QStringLiteral("Next: %1").arg(singerLine(*next)));
    }
    screen->addAction(QStringLiteral("Next"), [&battle] {
        if (battle.screen() == Screen::result && !battle.isLobbyPresented()) {
            battle.advanceTurn();
        }
    });
    return screen;
}

QWidget* winners(BattleController& battle) {
    auto* screen = new PlaceholderScreen(QStringLiteral("Winners"));
    std::vector<Player> standings = battle.players();
    std::stable_sort(standings.begin(), standings.end(), BattleController::standingsComparator);
    int place = 1;
    for (const Player& player : standings) {
        screen->addLine(
            QStringLiteral("%1. %2 — %3").arg(place++).arg(singerLine(player)).arg(player.averageScore()));
    }
    screen->addAction(QStringLiteral("Play Again"), [&battle] { battle.playAgain(); });
    screen->addAction(QStringLiteral("Home"), [&battle] { battle.exitToHome(); });
    return screen;
}

QWidget* withLobby(BattleController& battle, QWidget* screen, bool showButton) {
    auto* frame = new QWidget;
    auto* layout = new QHBoxLayout(frame);
    screen->setParent(frame);
    layout->addWidget(screen, 1);

    auto* lobby = new PlaceholderScreen(QStringLiteral("Lobby"), frame);
    lobby->setObjectName(QStringLiteral("lobby"));
    lobby->addLine(QStringLiteral("Round %1 of %2").arg(battle.currentRound()).arg(battle.roundCount()));
    for (const TurnSlot& slot : battle.turnSlots()) {
        const QString status = slot.status == TurnStatus::done      ? QStringLiteral("done")
                               : slot.status == TurnStatus::singing ? QStringLiteral("singing")
                                                                    : QStringLiteral("upcoming");
        lobby->addLine(QStringLiteral("%1. %2 (%3)").arg(slot.id + 1).arg(singerLine(slot.player), status));
    }
    lobby->addAction(QStringLiteral("Close"), [&battle] { battle.setLobbyPresented(false); });
    lobby->addAction(QStringLiteral("Exit to Home"), [&battle] { battle.exitToHome(); });
    layout->addWidget(lobby);

    if (showButton) {
        auto* open = new QPushButton(QStringLiteral("LOBBY"), frame);
        open->setObjectName(QStringLiteral("lobbyButton"));
        QObject::connect(open, &QPushButton::clicked, frame, [&battle] { battle.setLobbyPresented(true); });
        layout->insertWidget(0, open, 0, Qt::AlignTop);
    }
    const auto updateLobby = [&battle, lobby] { lobby->setVisible(battle.isLobbyPresented()); };
    updateLobby();
    QObject::connect(&battle, &BattleController::isLobbyPresentedChanged, lobby, updateLobby);
    return frame;
}

} // namespace vocalyte::placeholder
