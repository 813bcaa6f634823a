#pragma once

#include "app/GameWindow.h"
#include "rig/BattleDriver.h"
#include "rig/CuedSinger.h"
#include "rig/ProgramUnderTest.h"
#include "rig/ScreenShots.h"
#include "rig/SoundPrint.h"
#include "support/MonitorRecorder.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <vector>

namespace vocalyte::e2e {

inline QString resource(const QString& name) {
    return QStringLiteral(VOCALYTE_SOURCE_RESOURCES_DIR "/") + name;
}

/// Presence and absence of a sound in a recorded span, as normalised correlation.
constexpr double soundPresent = 0.6;
constexpr double soundAbsent = 0.45;

/// The loudspeaker as the sound prints hear it: mixed down to mono at 16 kHz.
constexpr testsupport::MonitorRecorder::Format loudspeakerFormat{16000, 1};

/// The real program on the test display and sound server, its loudspeaker recorded from before the first
/// window opens, and a picture of every screen it shows kept under the build folder.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString missing = ProgramUnderTest::missingServices();
        if (!missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString();
        }
        recorder = std::make_unique<testsupport::MonitorRecorder>(
            testsupport::MonitorRecorder::defaultSpeakerMonitor(), loudspeakerFormat);
        ASSERT_TRUE(recorder->waitForSound(std::chrono::seconds(10)))
            << "parec could not record the test loudspeaker";
        microphone = std::make_unique<CuedSinger>(qEnvironmentVariable("VOCALYTE_TEST_MIC_PIPE"));
        ASSERT_TRUE(microphone->isOpen());
        program = std::make_unique<ProgramUnderTest>(
            store.filePath(QStringLiteral("songs.sqlite")),
            QStringList{QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/faces/astronaut.jpg")});
        ASSERT_TRUE(program->isOpen()) << program->storeError().toStdString();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        shots = std::make_unique<ScreenShots>(QStringLiteral(VOCALYTE_E2E_ARTEFACTS_DIR "/") +
                                              QString::fromUtf8(test->name()));
        std::cout << "screenshots and the loudspeaker's recording: " << shots->folder().toStdString()
                  << std::endl;
    }

    void TearDown() override {
        if (shots) {
            recorder->save(shots->folder() + QStringLiteral("/loudspeaker.wav"));
        }
        // The windows and their engines end before the microphone they listen to.
        program.reset();
        microphone.reset();
    }

    /// Opens a window and keeps the moment it was first shown.
    GameWindow* openWindow(const QString& name) {
        GameWindow* window = program->openWindow();
        if (window) {
            marks.emplace_back(name, recorder->seconds());
        }
        return window;
    }

    BattleDriver::ScreenObserver observe(GameWindow& window) {
        return [this, &window](const QString& name) {
            marks.emplace_back(name, recorder->seconds());
            const QString path = shots->take(window, name);
            EXPECT_FALSE(path.isEmpty()) << "no picture of " << name.toStdString();
        };
    }

    /// How well the loudspeaker's `length` seconds from `from` match `reference` near `offset` seconds
    /// into it (anywhere when `offset` is negative).
    SoundPrint::Match heard(const SoundPrint& reference, double from, double length, double offset) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorder->seconds() >= from + length; }, 10000))
            << "the loudspeaker's recording stalled";
        const SoundPrint print =
            SoundPrint::ofSamples(recorder->span(from, from + length), loudspeakerFormat.rate);
        return offset < 0 ? reference.findAnywhere(print) : reference.find(print, offset - 1.0, offset + 1.0);
    }

    /// When the screen named `name` was ready for the `nth` time (from 0).
    double mark(const QString& name, int nth = 0) const {
        for (const auto& [marked, at] : marks) {
            if (marked == name && nth-- == 0) {
                return at;
            }
        }
        ADD_FAILURE() << "no screen " << name.toStdString() << " seen";
        return 0.0;
    }

    static SoundPrint printOf(const QString& name) {
        auto print = SoundPrint::ofFile(resource(name));
        EXPECT_TRUE(print) << name.toStdString();
        return print ? *print : SoundPrint::ofSamples({}, 1.0);
    }

    QTemporaryDir store;
    std::unique_ptr<testsupport::MonitorRecorder> recorder;
    std::unique_ptr<CuedSinger> microphone;
    std::unique_ptr<ProgramUnderTest> program;
    std::unique_ptr<ScreenShots> shots;
    /// When each screen was ready to act on, in order (a screen seen twice is here twice).
    std::vector<std::pair<QString, double>> marks;
};

inline std::ostream& operator<<(std::ostream& out, const SoundPrint::Match& match) {
    return out << "similarity " << match.similarity << " at " << match.offset << " s";
}

} // namespace vocalyte::e2e
