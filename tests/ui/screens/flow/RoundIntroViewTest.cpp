/*
 * Tests the round intro screen: its banner, the singer card for the current turn and the
 * pick-a-song button. The fixture sets three rounds, readies singers A, B and C and starts the
 * battle. It then clears the journal, so only what the view does gets recorded. finishTurn closes
 * the current turn with three scores of 50 and moves on, and the view is expected to follow those
 * changes without being rebuilt. The card tests render the card to an image and read pixel colours
 * to check centring and panel shading.
 */
#include "ui/screens/roundintro/RoundIntroView.h"

#include "FlowScreenTesting.h"
#include "ui/kit/KeyGrace.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/roundintro/SingerCard.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace vocalyte {
namespace {

using Screen = BattleController::Screen;

struct RoundIntroViewTest : testing::FlowScreenTest {
    void SetUp() override {
        battle.setRoundCount(3);
        prepareReadySingers(3);
        battle.startBattle();
        // Starting the battle journals a screen change, which these tests do not expect to see.
        journal.clear();
    }

    void finishTurn() {
        battle.finishTurn({50, 50, 50});
        battle.advanceTurn();
    }
};

TEST_F(RoundIntroViewTest, AnnouncesTheRoundAndTheSingerWhoOpensIt) {
    RoundIntroView view(battle, cue, clock, cache);
    EXPECT_EQ(view.banner().text(), QStringLiteral("Round 1 of 3"));
    ASSERT_FALSE(view.singerCard().isHidden());
    EXPECT_EQ(view.singerCard().name(), QStringLiteral("Singer A"));
    EXPECT_EQ(view.singerCard().turnLabel(), QStringLiteral("YOU SING FIRST"));
}

TEST_F(RoundIntroViewTest, FollowsTheTurnsAcrossRounds) {
    RoundIntroView view(battle, cue, clock, cache);
    const struct {
        const char* banner;
        const char* singer;
        const char* label;
    } turns[] = {
        {"Round 1 of 3", "Singer B", "YOU'RE UP NEXT"},
        {"Round 1 of 3", "Singer C", "YOU'RE UP NEXT"},
        {"Round 2 of 3", "Singer A", "YOU SING FIRST"},
    };
    // The order is left untouched, so after A come B and C. After C the banner moves to round 2
    // and A opens it again.
    for (const auto& turn : turns) {
        finishTurn();
        EXPECT_EQ(view.banner().text(), QString::fromUtf8(turn.banner));
        EXPECT_EQ(view.singerCard().name(), QString::fromUtf8(turn.singer));
        EXPECT_EQ(view.singerCard().turnLabel(), QString::fromUtf8(turn.label));
    }
}

TEST_F(RoundIntroViewTest, EachLineOfALongNameIsCentredInTheCard) {
    Player singer;
    singer.name = QStringLiteral("Maximiliana Alexandrina Of The Moon");
    SingerCard card(cache);
    card.setSinger(singer, true);
    // The height comes from heightForWidth, so every wrapped line of the name fits.
    card.resize(SingerCard::maxWidth, card.heightForWidth(SingerCard::maxWidth));
    QImage picture(card.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        card.drawContents(painter);
    }
    // The name is the only pure white; the turn label below it is dimmed.
    std::vector<std::pair<int, int>> lines;
    bool inLine = false;
    // Scanning starts 8 pixels below the bubble, so only the text under it is measured.
    for (int y = static_cast<int>(card.bubbleRect().bottom()) + 8; y < picture.height(); ++y) {
        int left = picture.width();
        int right = -1;
        for (int x = 0; x < picture.width(); ++x) {
            // Only the name's pure white passes this threshold; the dimmed turn label stays below
            // it.
            if (qGray(picture.pixel(x, y)) > 220) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // A row with no white ends the current text line, so the next white row starts a new one.
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) {
            lines.emplace_back(left, right);
            inLine = true;
        }
        // Each white row of the same text line widens that line's span.
        lines.back() = {std::min(lines.back().first, left), std::max(lines.back().second, right)};
    }
    ASSERT_GE(lines.size(), 2u) << "the name wraps";
    for (const auto& [left, right] : lines) {
        // Right is inclusive, so columns 100 to 299 centre at (100 + 299 + 1) / 2 = 200, the
        // middle of a 400-pixel card.
        EXPECT_NEAR((left + right + 1) / 2.0, picture.width() / 2.0, 3.0) << left << " to " << right;
    }
}

TEST_F(RoundIntroViewTest, ABlankNameShowsAsSinger) {
    // A name of only whitespace is shown as "Singer", while a real name is kept untrimmed.
    battle.setName(QStringLiteral(" \t "), 0);
    RoundIntroView view(battle, cue, clock, cache);
    EXPECT_EQ(view.singerCard().name(), QStringLiteral("Singer"));
    battle.setName(QStringLiteral(" Kim "), 0);
    EXPECT_EQ(view.singerCard().name(), QStringLiteral(" Kim ")) << "a real name is shown as stored";
}

TEST_F(RoundIntroViewTest, WithoutACurrentSingerOnlyTheBannerAndTheButtonShow) {
    // The battle is left and started again without readying singers, and the test expects no
    // current singer afterwards.
    battle.exitToHome();
    battle.startBattle();
    journal.clear();
    RoundIntroView view(battle, cue, clock, cache);
    showScreen(view);
    EXPECT_FALSE(view.singerCard().isVisible());
    EXPECT_TRUE(view.banner().isVisible());
    VocalytePrimaryButton& pick = view.pickSongButton();
    ASSERT_TRUE(pick.isVisible());
    clickAt(pick, pick.buttonRect());
    // The button still plays the cue and then opens the song picker.
    EXPECT_EQ(journal, (QStringList{"cue", "songPick"}));
}

TEST_F(RoundIntroViewTest, PickASongPlaysTheCueThenOpensThePicker) {
    RoundIntroView view(battle, cue, clock, cache);
    showScreen(view);
    EXPECT_EQ(view.pickSongButton().title(), QStringLiteral("Pick a Song"));
    // Keys struck within the key grace after the screen appears are ignored, so the clock is moved
    // past it first.
    clock.advance(KeyGrace::seconds);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(journal, (QStringList{"cue", "songPick"}));
}

TEST_F(RoundIntroViewTest, ALongNameWrapsInsideTheCardAndTheColumnStaysCentred) {
    RoundIntroView view(battle, cue, clock, cache);
    showScreen(view, QSize(1152, 690));
    const int oneLine = view.singerCard().height();
    battle.setName(QStringLiteral("Maximiliana Rosalind Featherstone"), 0);
    // Pending events are processed so the new name is laid out before anything is measured.
    QCoreApplication::processEvents();
    SingerCard& card = view.singerCard();
    EXPECT_GT(card.height(), oneLine);
    EXPECT_EQ(card.width(), SingerCard::maxWidth);
    const QRectF banner = mapped(view.banner(), view.banner().textRect(), view);
    const QRectF cardBox = mapped(card, card.rect(), view);
    const QRectF pick = mapped(view.pickSongButton(), view.pickSongButton().buttonRect(), view);
    EXPECT_GE(banner.top(), 0.0);
    EXPECT_LE(pick.bottom(), 690.0);
    EXPECT_LT(banner.bottom(), cardBox.top());
    EXPECT_LT(cardBox.bottom(), pick.top());
    // The space above the banner and the space below the button must match within 2 points.
    EXPECT_NEAR(banner.top() - 0.0, 690.0 - pick.bottom(), 2.0) << "the column is centred vertically";
}

TEST_F(RoundIntroViewTest, TheCardIsADarkPanelAroundTheAvatarBubble) {
    RoundIntroView view(battle, cue, clock, cache);
    showScreen(view);
    SingerCard& card = view.singerCard();
    const QImage image = rendered(card, 1.0, Qt::white);
    // Black at 0.35 over white inside the panel; the bubble's own black at 0.45 over that.
    const QColor panel = image.pixelColor(QPoint(40, card.height() / 2));
    EXPECT_NEAR(panel.redF(), 0.65, 0.02);
    const QRectF bubble = card.bubbleRect();
    // The sample is 6 points inside the bubble's left edge. Black at 0.45 over the panel leaves
    // 0.65 × 0.55 ≈ 0.36.
    const QColor bubbleEdge = image.pixelColor(QPointF(bubble.left() + 6, bubble.center().y()).toPoint());
    EXPECT_NEAR(bubbleEdge.redF(), 0.65 * 0.55, 0.03);
}

} // namespace
} // namespace vocalyte
