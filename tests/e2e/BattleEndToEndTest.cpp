#include "EndToEndTest.h"
#include "app/ContentView.h"
#include "rig/MelodySinger.h"
#include "rig/ProcessUsage.h"
#include "rig/ThreadTimes.h"
#include "ui/screens/winners/Standings.h"

using namespace vocalyte;
using namespace vocalyte::e2e;
using Screen = BattleController::Screen;

namespace {

constexpr double sungSeconds = 25.0;
const QString songTitle = QStringLiteral("Island Dance");
const QString songFile = QStringLiteral("IslandDance");

} // namespace

// Two singers, one round, both singing Island Dance: one on the melody, one a quarter-tone sharp all the
// way. Every screen is reached by clicks and keys, and the loudspeaker carries the background music, the
// backing track and the leaderboard music each where it belongs.
TEST_F(EndToEndTest, ATwoSingerBattleRanksTheInTuneSingerFirstAndSoundsRightThroughout) {
    const std::vector<BattleSinger> singers = {
        {QStringLiteral("Melody"),
         std::make_shared<const std::vector<float>>(singBundledMelody(songFile, 0.0, sungSeconds))},
        {QStringLiteral("Quarter"),
         std::make_shared<const std::vector<float>>(singBundledMelody(songFile, 50.0, sungSeconds))},
    };
    ASSERT_FALSE(singers[0].voice->empty());
    GameWindow* window = openWindow(QStringLiteral("window shown"));
    ASSERT_NE(window, nullptr);
    // The turn's results, in order.
    std::vector<double> results;
    QObject::connect(&window->contentView().battle(), &BattleController::screenChanged, window, [&] {
        if (window->contentView().battle().screen() == Screen::result) {
            results.push_back(recorder->seconds());
        }
    });

    // The standings as the winners screen shows them; leaving it for home starts a fresh game. Some
    // screens are given time to be heard without the clicks' cues.
    std::vector<Player> ranked;
    // Threads that carry no name of their own while a singer sings: a profile could not tell them apart.
    std::vector<ThreadTime> unnamedWhileSinging;
    BattleDriver driver(*window, *microphone, [&, pictures = observe(*window)](const QString& name) {
        pictures(name);
        if (name == QStringLiteral("singing")) {
            std::vector<ThreadTime> unnamed = unnamedThreads();
            unnamedWhileSinging.insert(unnamedWhileSinging.end(), unnamed.begin(), unnamed.end());
        }
        if (name == QStringLiteral("winners")) {
            ranked = rankByAverageScore(window->contentView().battle().players());
        }
        // The turn's score cue plays on after its result is left.
        if (name == QStringLiteral("round-intro") || name == QStringLiteral("winners") ||
            name == QStringLiteral("result")) {
            QTest::qWait(2500);
        }
    });
    driver.startBattle({singers[0].name, singers[1].name}, 1);
    driver.playTurn(songTitle, singers, sungSeconds);
    driver.playTurn(songTitle, singers, sungSeconds);
    driver.leaveWinners();
    ASSERT_FALSE(driver.failed()) << driver.failure().toStdString();
    EXPECT_TRUE(unnamedWhileSinging.empty()) << unnamedWhileSinging.size() << " threads without a name";

    ASSERT_EQ(ranked.size(), 2u);
    for (const Player& player : ranked) {
        ASSERT_EQ(player.scores.size(), 1u) << player.name.toStdString();
        std::cout << player.name.toStdString() << " scored " << player.scores.front() << std::endl;
    }
    EXPECT_EQ(ranked.front().name, singers[0].name);
    EXPECT_GT(ranked.front().averageScore(), ranked.back().averageScore());

    // What reached the loudspeaker, screen by screen: a sound that should play is found where it should
    // be in its file; one that should not is not found anywhere.
    const SoundPrint music = printOf(QStringLiteral("sounds/BGM.mp3"));
    const SoundPrint leaderboard = printOf(QStringLiteral("sounds/final leaderboard.mp3"));
    const SoundPrint track = printOf(QStringLiteral("songs/IslandDance.m4a"));
    constexpr double present = soundPresent;
    constexpr double absent = soundAbsent;

    const double firstShown = mark(QStringLiteral("window shown"));
    const auto atHome = heard(music, firstShown + 1.5, 1.0, 1.5);
    std::cout << "home: background music " << atHome << std::endl;
    EXPECT_GT(atHome.similarity, present) << "the background music starts with the first window";

    // Setting up the battle leaves the music playing on from where it was.
    const double firstIntro = mark(QStringLiteral("round-intro")) + 0.3;
    const auto atFirstIntro = heard(music, firstIntro, 1.0, firstIntro - firstShown);
    std::cout << "first round intro: background music " << atFirstIntro << std::endl;
    EXPECT_GT(atFirstIntro.similarity, present);

    // While singing only the backing track plays.
    for (int turn = 0; turn < 2; ++turn) {
        const double singing = mark(QStringLiteral("singing"), turn);
        const auto trackWhileSinging = heard(track, singing - 2.0, 1.0, -1.0);
        const auto musicWhileSinging = heard(music, singing - 3.0, 2.0, -1.0);
        std::cout << "singing: backing track " << trackWhileSinging << ", background music "
                  << musicWhileSinging << std::endl;
        EXPECT_GT(trackWhileSinging.similarity, present);
        EXPECT_LT(musicWhileSinging.similarity, absent);
    }

    // The first turn's result brings the music back from its start, and it plays on into the second turn.
    ASSERT_EQ(results.size(), 2u);
    const double secondIntro = mark(QStringLiteral("round-intro"), 1) + 0.3;
    const auto afterTurn = heard(music, secondIntro, 1.0, secondIntro - results[0]);
    std::cout << "second round intro: background music " << afterTurn << std::endl;
    EXPECT_GT(afterTurn.similarity, present);

    // The winners hear the leaderboard music alone.
    const double winners = mark(QStringLiteral("winners"));
    const auto leaderboardAtWinners = heard(leaderboard, winners + 0.5, 1.5, -1.0);
    const auto musicAtWinners = heard(music, winners + 0.5, 2.0, -1.0);
    std::cout << "winners: leaderboard " << leaderboardAtWinners << ", background music " << musicAtWinners
              << std::endl;
    EXPECT_GT(leaderboardAtWinners.similarity, present);
    EXPECT_LT(leaderboardAtWinners.offset, 3.5) << "the leaderboard music starts from its beginning";
    EXPECT_LT(musicAtWinners.similarity, absent);

    // Home again: the leaderboard loop stops and the music starts over.
    const double home = mark(QStringLiteral("home-again"));
    const auto musicAtHome = heard(music, home + 0.5, 1.5, -1.0);
    const auto leaderboardAtHome = heard(leaderboard, home + 0.5, 2.0, -1.0);
    std::cout << "home again: background music " << musicAtHome << ", leaderboard " << leaderboardAtHome
              << std::endl;
    EXPECT_GT(musicAtHome.similarity, present);
    EXPECT_LT(musicAtHome.offset, 2.5) << "the background music starts over";
    EXPECT_LT(leaderboardAtHome.similarity, absent);

    for (const SungTurnCost& turn : driver.turnCosts()) {
        std::cout << "sung " << turn.sungSeconds << " s: processor " << turn.processorSeconds
                  << " s, largest frame gap " << turn.largestFrameGap * 1000 << " ms" << std::endl;
    }
    std::cout << "peak memory " << peakResidentMiB() << " MiB" << std::endl;
}
