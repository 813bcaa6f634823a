/*
 * Drives the battle controller through setup, turns and rounds, and checks the screen it shows,
 * the scores it records and the signals it sends. A battle moves by startBattle, then finishTurn
 * and advanceTurn for each turn. playAgain and exitToHome reset different parts of the state.
 * Other tests check that out-of-range indices and repeated setter values change nothing. They also
 * check that observers never see singers and an order that disagree.
 */
#include "game/BattleController.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vocalyte;
using Screen = BattleController::Screen;

namespace {

/// A controller with named singers holding avatars, ready to start.
void prepareNamedSingers(BattleController& battle, qint64 players, qint64 rounds) {
    // preparePlayers creates as many blank singers as the current player count, so the counts are
    // set first.
    battle.setPlayerCount(players);
    battle.setRoundCount(rounds);
    battle.preparePlayers();
    for (qint64 i = 0; i < players; ++i) {
        battle.setName(QStringLiteral("Singer %1").arg(i), i);
        // Avatar i goes to singer i, so every singer's avatar differs; the list has twelve.
        battle.setAvatar(Avatar::all()[static_cast<std::size_t>(i)], i);
    }
}

} // namespace

TEST(BattleControllerTest, StartsWithTheInitialValues) {
    BattleController battle;
    EXPECT_EQ(battle.screen(), Screen::home);
    EXPECT_FALSE(battle.isLobbyPresented());
    EXPECT_EQ(battle.playerCount(), 2);
    EXPECT_EQ(battle.roundCount(), 2);
    EXPECT_TRUE(battle.players().empty());
    EXPECT_EQ(battle.currentRound(), 1);
    EXPECT_EQ(battle.turnIndex(), 0);
    EXPECT_EQ(battle.selectedSong(), nullptr);
    EXPECT_EQ(battle.lastTurnResult().overall, 0);
}

TEST(BattleControllerTest, TwoSingersTwoRoundsEndOnTheWinnersScreen) {
    BattleController battle;
    prepareNamedSingers(battle, 2, 2);
    ASSERT_TRUE(battle.canStart());
    battle.startBattle();
    // Two singers over two rounds make four turns. Each advance except the last shows the round
    // intro, and the fourth shows the winners.
    const std::vector<Screen> expectedAfterAdvance{Screen::roundIntro, Screen::roundIntro, Screen::roundIntro,
                                                   Screen::winners};
    for (std::size_t turn = 0; turn < 4; ++turn) {
        // Overall is 50 + turn, so the scores show the turn order: singer 0 sang turns 0 and 2,
        // singer 1 sang turns 1 and 3.
        battle.finishTurn({static_cast<qint64>(50 + turn), 1, 2});
        EXPECT_EQ(battle.screen(), Screen::result);
        battle.advanceTurn();
        EXPECT_EQ(battle.screen(), expectedAfterAdvance[turn]);
    }
    // After the last turn the round counter sits one past the round count and the turn index is
    // back at 0.
    EXPECT_EQ(battle.currentRound(), 3);
    EXPECT_EQ(battle.turnIndex(), 0);
    EXPECT_EQ(battle.players()[0].scores, (std::vector<qint64>{50, 52}));
    EXPECT_EQ(battle.players()[1].scores, (std::vector<qint64>{51, 53}));
}

TEST(BattleControllerTest, NextPlayerCrossesIntoTheNextRoundOnlyWhileRoundsRemain) {
    for (qint64 rounds : {1, 2}) {
        BattleController battle;
        prepareNamedSingers(battle, 2, rounds);
        battle.startBattle();
        battle.finishTurn({});
        battle.advanceTurn();
        ASSERT_EQ(battle.turnIndex(), 1);
        // At the second singer's turn of the last round no one follows. With a round left, the
        // next singer is the first in the order.
        const auto next = battle.nextPlayer();
        if (rounds == 1) {
            EXPECT_FALSE(next.has_value());
        } else {
            ASSERT_TRUE(next.has_value());
            EXPECT_EQ(next->id, battle.players()[static_cast<std::size_t>(battle.order()[0])].id);
        }
    }
}

TEST(BattleControllerTest, CanStartNeedsSingersWithNamesAndAvatars) {
    BattleController battle;
    EXPECT_FALSE(battle.canStart());
    prepareNamedSingers(battle, 2, 1);
    EXPECT_TRUE(battle.canStart());
    // A name made only of spaces and tabs counts as missing.
    battle.setName(QStringLiteral(" \t "), 1);
    EXPECT_FALSE(battle.canStart());

    BattleController noAvatar;
    noAvatar.preparePlayers();
    noAvatar.setName(QStringLiteral("A"), 0);
    noAvatar.setName(QStringLiteral("B"), 1);
    noAvatar.setAvatar(Avatar::all()[0], 0);
    // One singer without an avatar is enough to block the start.
    EXPECT_FALSE(noAvatar.canStart());
}

TEST(BattleControllerTest, OutOfRangeIndicesChangeNothing) {
    BattleController battle;
    battle.preparePlayers();
    QSignalSpy players(&battle, &BattleController::playersChanged);
    for (qint64 index : {qint64{-1}, qint64{2}}) {
        battle.setName(QStringLiteral("X"), index);
        battle.setAvatar(Avatar::all()[0], index);
    }
    // With two singers, -1 and 2 are both out of range, so no playersChanged is sent and no name
    // changes.
    EXPECT_EQ(players.count(), 0);
    EXPECT_TRUE(battle.players()[0].name.isEmpty());
    EXPECT_TRUE(battle.players()[1].name.isEmpty());
}

TEST(BattleControllerTest, PlayAgainKeepsSingersAndOrderAndExitKeepsCounts) {
    BattleController battle;
    prepareNamedSingers(battle, 3, 2);
    battle.shuffleOrder();
    const auto order = battle.order();
    battle.startBattle();
    battle.finishTurn({88, 0, 0});
    battle.setLobbyPresented(true);

    // Scores and the lobby flag are reset, but the singers, the shuffled order and the last turn
    // result stay. Play resumes at the round intro.
    battle.playAgain();
    EXPECT_EQ(battle.order(), order);
    EXPECT_EQ(battle.players()[0].name, QStringLiteral("Singer 0"));
    EXPECT_TRUE(battle.players()[0].avatar.has_value());
    for (const Player& player : battle.players()) {
        EXPECT_TRUE(player.scores.empty());
    }
    EXPECT_EQ(battle.lastTurnResult().overall, 88);
    EXPECT_FALSE(battle.isLobbyPresented());
    EXPECT_EQ(battle.screen(), Screen::roundIntro);

    // Exiting drops the singers and the order but keeps both counts for the next setup.
    battle.exitToHome();
    EXPECT_TRUE(battle.players().empty());
    EXPECT_TRUE(battle.order().empty());
    EXPECT_EQ(battle.playerCount(), 3);
    EXPECT_EQ(battle.roundCount(), 2);
    EXPECT_EQ(battle.screen(), Screen::home);
}

TEST(BattleControllerTest, TurnSlotsGiveDoneSingingUpcoming) {
    BattleController battle;
    prepareNamedSingers(battle, 3, 1);
    battle.startBattle();
    battle.finishTurn({});
    battle.advanceTurn();
    // With three singers and the first turn done, the slots follow setup order: done, singing,
    // upcoming.
    const auto slots = battle.turnSlots();
    ASSERT_EQ(slots.size(), 3u);
    const TurnStatus expected[] = {TurnStatus::done, TurnStatus::singing, TurnStatus::upcoming};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].id, static_cast<qint64>(i));
        EXPECT_EQ(slots[i].status, expected[i]);
    }
}

TEST(BattleControllerTest, StandingsKeepSetupOrderForEqualAverages) {
    BattleController battle;
    prepareNamedSingers(battle, 3, 1);
    battle.shuffleOrder();
    battle.startBattle();
    const qint64 scores[] = {60, 80, 60};
    for (std::size_t turn = 0; turn < 3; ++turn) {
        // Score by setup position, whatever the singing order.
        const auto singer = static_cast<std::size_t>(battle.order()[turn]);
        battle.finishTurn({scores[singer], 0, 0});
        battle.advanceTurn();
    }
    std::vector<Player> standings = battle.players();
    // The averages are 60, 80 and 60, so Singer 1 leads. Singers 0 and 2 compare equal, and
    // stable_sort keeps them in setup order.
    std::stable_sort(standings.begin(), standings.end(), BattleController::standingsComparator);
    EXPECT_EQ(standings[0].name, QStringLiteral("Singer 1"));
    EXPECT_EQ(standings[1].name, QStringLiteral("Singer 0"));
    EXPECT_EQ(standings[2].name, QStringLiteral("Singer 2"));
}

TEST(BattleControllerTest, GoingBackFromTheOrderScreenGivesFreshSingers) {
    BattleController battle;
    prepareNamedSingers(battle, 2, 1);
    const QUuid firstId = battle.players()[0].id;
    // Preparing again replaces the singers with new ids, and no names or avatars.
    battle.preparePlayers();
    EXPECT_NE(battle.players()[0].id, firstId);
    EXPECT_TRUE(battle.players()[0].name.isEmpty());
    EXPECT_FALSE(battle.players()[0].avatar.has_value());
}

TEST(BattleControllerTest, OnlyRealChangesNotifyExceptPlayersAndLastResult) {
    BattleController battle;
    QSignalSpy screen(&battle, &BattleController::screenChanged);
    QSignalSpy counts(&battle, &BattleController::playerCountChanged);
    QSignalSpy result(&battle, &BattleController::lastTurnResultChanged);
    // Setting the value already held sends no signal. finishTurn signals lastTurnResultChanged
    // every time, even for an equal result.
    battle.setScreen(Screen::home);
    battle.setPlayerCount(2);
    EXPECT_EQ(screen.count(), 0);
    EXPECT_EQ(counts.count(), 0);
    battle.setScreen(Screen::setup);
    EXPECT_EQ(screen.count(), 1);
    battle.finishTurn({});
    battle.finishTurn({});
    EXPECT_EQ(result.count(), 2);
}

TEST(BattleControllerTest, FinishTurnOutsideTheOrderStillShowsTheResult) {
    BattleController battle;
    // Without startBattle there is no order, yet the turn result is still recorded and shown.
    battle.finishTurn({70, 60, 50});
    EXPECT_EQ(battle.screen(), Screen::result);
    EXPECT_EQ(battle.lastTurnResult().overall, 70);
}

TEST(BattleControllerTest, ObserversReadingTheSingersMidwayThroughAnOperationSeeNoStrayOnes) {
    BattleController battle;
    prepareNamedSingers(battle, 4, 2);
    battle.startBattle();
    battle.finishTurn({50, 50, 50});
    battle.advanceTurn();
    // Exiting empties the singers before the order, and preparing two singers replaces four before the
    // order follows: an observer of either change reads only singers that exist.
    std::vector<std::size_t> slotsSeen;
    // The observer reads the slots and the current and next player inside playersChanged, so it
    // sees the state between the change of singers and the change of order.
    QObject::connect(&battle, &BattleController::playersChanged, [&] {
        slotsSeen.push_back(battle.turnSlots().size());
        battle.currentPlayer();
        battle.nextPlayer();
    });
    battle.exitToHome();
    // Exiting sends one notification, and by then the singers are already empty.
    EXPECT_EQ(slotsSeen, std::vector<std::size_t>{0});
    battle.setPlayerCount(2);
    prepareNamedSingers(battle, 2, 2);
    EXPECT_EQ(battle.turnSlots().size(), 2u);
}
