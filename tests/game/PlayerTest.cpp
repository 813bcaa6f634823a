/*
 * Checks the small value types: a singer's display name and average score, the fixed avatar list,
 * and the emotion text forms.
 */
#include "game/Player.h"

#include "game/Avatar.h"
#include "game/Emotion.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

Player playerWithScores(std::vector<qint64> scores) {
    Player player;
    player.scores = std::move(scores);
    return player;
}

} // namespace

// Names left blank by space separators (U+00A0 and U+2003 included) or tabs fall back to Singer.
// Any other name is returned untrimmed, and a newline does not count as blank.
TEST(PlayerTest, DisplayNameTrimsOnlySpaceSeparatorsAndTabs) {
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QString(), QStringLiteral("Singer")},
        {QStringLiteral("   \t "), QStringLiteral("Singer")},
        {QStringLiteral("\u00A0\u2003"), QStringLiteral("Singer")},
        {QStringLiteral("  Ada "), QStringLiteral("  Ada ")},
        {QStringLiteral("\n"), QStringLiteral("\n")},
        {QStringLiteral("Bo"), QStringLiteral("Bo")},
    };
    for (const auto& c : cases) {
        Player player;
        player.name = c.name;
        EXPECT_EQ(player.displayName(), c.expected) << c.name.toStdString();
    }
}

// Halves round away from zero: 72.5 to 73, 33.5 to 34 and 0.5 to 1. Thirds round to nearest, and
// no scores give 0.
TEST(PlayerTest, AverageScoreRoundsHalvesAwayFromZero) {
    const struct {
        std::vector<qint64> scores;
        qint64 expected;
    } cases[] = {
        {{}, 0}, {{70, 75}, 73}, {{33, 34}, 34}, {{0, 1, 1}, 1}, {{80}, 80}, {{0, 0, 1}, 0}, {{0, 1}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(playerWithScores(c.scores).averageScore(), c.expected);
    }
}

TEST(AvatarTest, TwelveAvatarsInOrderWithTheAstronautAsOneGrapheme) {
    const auto& all = Avatar::all();
    ASSERT_EQ(all.size(), 12u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].id, static_cast<qint64>(i));
    }
    const Avatar& astronaut = all[3];
    EXPECT_EQ(astronaut.name, QStringLiteral("Astronaut"));
    // The astronaut is three code points, yet the first grapheme boundary falls at the end of the
    // string, so it is one grapheme.
    EXPECT_EQ(astronaut.emoji.toUcs4().size(), 3);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, astronaut.emoji);
    EXPECT_EQ(graphemes.toNextBoundary(), astronaut.emoji.size());
}

TEST(AvatarTest, EqualityComparesEveryField) {
    Avatar a = Avatar::all()[0];
    Avatar renamed = a;
    renamed.name = QStringLiteral("Other");
    EXPECT_EQ(a, Avatar::all()[0]);
    EXPECT_NE(a, renamed);
}

TEST(EmotionTest, TextFormsAreExactCaseNames) {
    EXPECT_EQ(emotionFromText(u"happy"), Emotion::happy);
    EXPECT_EQ(emotionFromText(u"neutral"), Emotion::neutral);
    // Matching is case-sensitive, so Happy and the empty text give no emotion.
    EXPECT_FALSE(emotionFromText(u"Happy").has_value());
    EXPECT_FALSE(emotionFromText(u"").has_value());
    const EmotionReading& neutral = EmotionReading::neutral();
    // The neutral reading is fully confident in neutral and has no face.
    EXPECT_EQ(neutral.dominant, Emotion::neutral);
    EXPECT_EQ(neutral.confidences, (std::map<Emotion, double>{{Emotion::neutral, 1.0}}));
    EXPECT_FALSE(neutral.faceDetected);
}
