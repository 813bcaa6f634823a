/*
 * Builds the surroundings the result and winners screens need in tests, and the helpers those
 * tests share. The constructor writes one constant tone per sound effect into a temporary
 * directory, each tone of its own length, then loads them through Resources and a SoundManager on
 * a simulated audio device. playedCues later tells the sounds apart by matching each player's
 * duration back to those lengths. The free functions prepare battles, show windows, send mouse
 * clicks through the window and compare grabbed pixel colours.
 */
#include "ScreenTestRig.h"

#include "platform/audio/CuePlayer.h"
#include "support/WaveFileWriter.h"

#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>

namespace vocalyte::testing {

namespace {

// Frames per second of the generated files; a 1.0 s tone is 48000 frames.
constexpr int rate = 48000;

// Each sound lasts a length of its own, a tenth of a second apart.
double lengthOf(SoundEffect effect) {
    // An effect of enum value 3 lasts 1.3 s. The 0.1 s steps are ten times the 0.01 s tolerance in
    // playedCues, so lengths never blur together.
    return 1.0 + 0.1 * static_cast<double>(static_cast<int>(effect));
}

} // namespace

ScreenTestRig::ScreenTestRig() {
    for (SoundEffect effect : allSoundEffects) {
        const auto frames = static_cast<std::size_t>(lengthOf(effect) * rate);
        // Each file holds the effect's length in frames of a constant 0.1 sample, named as
        // soundResourceName gives.
        writeWaveFile(m_resources.filePath(soundResourceName(effect) + QStringLiteral(".mp3")),
                      {std::vector<float>(frames, 0.1f)}, rate);
    }
    // Created only after every file is written, pointed at the temporary directory.
    m_resourceFiles = std::make_unique<files::Resources>(QStringList{m_resources.path()});
    m_engine = std::make_shared<audio::AudioEngine>(std::make_shared<audio::SimulatedAudioDevice>());
    // Member order destroys m_sounds before the engine and resources it was given.
    m_sounds = std::make_unique<SoundManager>(m_engine, *m_resourceFiles);
}

std::vector<SoundEffect> ScreenTestRig::playedCues() const {
    std::vector<SoundEffect> played;
    for (const auto& player : m_sounds->sfxPlayers()) {
        for (SoundEffect effect : allSoundEffects) {
            // A player matches an effect when its duration is within 0.01 s of that effect's
            // length; since lengths differ by 0.1 s, at most one effect matches each player.
            if (std::abs(player->duration() - lengthOf(effect)) < 0.01) {
                played.push_back(effect);
            }
        }
    }
    return played;
}

void prepareBattle(BattleController& battle, const QStringList& names, qint64 rounds) {
    battle.setPlayerCount(names.size());
    battle.setRoundCount(rounds);
    battle.preparePlayers();
    for (qint64 i = 0; i < names.size(); ++i) {
        battle.setName(names[i], i);
        // Singer i gets Avatar::all()[i], so there must be no more names than avatars.
        battle.setAvatar(Avatar::all()[static_cast<std::size_t>(i)], i);
    }
    battle.startBattle();
}

void singTurns(BattleController& battle, const std::vector<qint64>& overalls) {
    for (qint64 overall : overalls) {
        // Each score fills all three fields of the turn result, so overall, pitch and expression
        // are equal.
        battle.finishTurn({overall, overall, overall});
        battle.advanceTurn();
    }
}

void showWindow(QWidget& widget, QSize size) {
    widget.resize(size);
    widget.show();
    // A window that never appears is recorded as a failure, and the test goes on.
    if (!QTest::qWaitForWindowExposed(&widget)) {
        ADD_FAILURE() << "the window did not come on screen";
    }
}

void clickAt(QWidget* widget, QPointF position) {
    // Through the window, so the click lands on whatever lies at that point, as a real click does.
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, position.toPoint()));
}

void doubleClickAt(QWidget* widget, QPointF position) {
    QWidget* window = widget->window();
    // The position is mapped to window coordinates like clickAt, so the second click reaches
    // whatever the first one left there.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, position.toPoint()));
}

bool near(const QColor& pixel, const QColor& color, double tolerance) {
    // Compares red, green and blue each within tolerance; alpha is not compared.
    return std::abs(pixel.redF() - color.redF()) <= tolerance &&
           std::abs(pixel.greenF() - color.greenF()) <= tolerance &&
           std::abs(pixel.blueF() - color.blueF()) <= tolerance;
}

QImage grabbed(QWidget& widget) {
    return widget.grab().toImage();
}

} // namespace vocalyte::testing
