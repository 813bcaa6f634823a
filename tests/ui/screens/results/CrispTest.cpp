/*
 * Checks that the result lobby and the winners screen paint every visible PaintedPiece at the
 * display's own pixel ratio. For each piece, the widget grab is compared pixel for pixel with a
 * fresh drawing of its contents into an image of the same size and ratio. A five-singer battle is
 * played far enough to give a result with the lobby presented. The battle is then moved on to the
 * next turn for the winners screen.
 */
#include "ScreenTestRig.h"
#include "ui/kit/PaintedPiece.h"
#include "ui/screens/lobby/BattleLobbyControl.h"
#include "ui/screens/result/ResultView.h"
#include "ui/screens/winners/WinnersView.h"

#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

// Every painted piece on screen shows exactly what it draws at the display's own pixel ratio: a cached
// picture made at another ratio and scaled would differ.
void expectPiecesCrisp(QWidget& screen) {
    const auto pieces = screen.findChildren<PaintedPiece*>();
    ASSERT_FALSE(pieces.isEmpty());
    for (PaintedPiece* piece : pieces) {
        // Hidden pieces are skipped, since their grab would not be what is on screen.
        if (!piece->isVisible()) {
            continue;
        }
        SCOPED_TRACE(piece->metaObject()->className());
        const QImage shown = testing::grabbed(*piece).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const qreal ratio = piece->devicePixelRatioF();
        QImage drawn(shown.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            // Draws straight into a cleared transparent image at the widget's ratio, with no
            // cached picture in between.
            piece->drawContents(painter);
        }
        // The grab must be the widget size times the ratio: for example 100 by 40 at ratio 2.0
        // gives 200 by 80.
        EXPECT_EQ(shown.size(), (QSizeF(piece->size()) * ratio).toSize());
        EXPECT_TRUE(shown == drawn);
    }
}

TEST(CrispPictures, ResultLobbyAndWinnersAtTheDisplaysPixelRatio) {
    testing::ScreenTestRig rig;
    BattleController battle;
    testing::prepareBattle(battle, {"Nova", "Orion", "Lyra", "Vega", "Sirius"}, 1);
    testing::singTurns(battle, {70, 80, 90, 60});
    battle.finishTurn({88, 76, 64});
    BattleLobbyControl result(battle, new ResultView(battle, rig.sounds(), rig.clock, rig.cache), true,
                              rig.clickCue, rig.clock, rig.cache);
    testing::showWindow(result, QSize(1280, 800));
    battle.setLobbyPresented(true);
    // Moves the test clock 0.3 s so animations started by presenting the lobby can end before the
    // pixels are compared.
    rig.clock.advance(0.3);
    expectPiecesCrisp(result);

    battle.setLobbyPresented(false);
    battle.advanceTurn();
    WinnersView winners(battle, rig.clickCue, rig.clock, rig.cache);
    testing::showWindow(winners, QSize(1280, 800));
    expectPiecesCrisp(winners);
}

} // namespace
} // namespace vocalyte
