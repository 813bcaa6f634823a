/*
 * Runs a whole sung turn through VocalyteEngine. It synthesizes a singer who follows the first 30
 * s of a bundled song's melody and feeds that voice in as simulated microphone input, with a still
 * image as the camera. It then steps the simulated device clock in 50 ms steps and compares the
 * turn results of in-tune singing and singing 45 cents off.
 */
#include "engine/VocalyteEngine.h"
#include "library/SongCatalog.h"
#include "platform/audio/PcmBuffer.h"
#include "support/GeneratedSignals.h"
#include "support/TestEngineServices.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

constexpr double sampleRate = 48000.0;
constexpr double sungSeconds = 30.0;

struct MelodyNote {
    double start = 0.0;
    double duration = 0.0;
    double midi = 0.0;
};

std::vector<MelodyNote> melodyOf(const QString& song) {
    // The melody file holds an object whose "notes" array lists start, duration and midi; a
    // missing field reads as 0.
    QFile file(QStringLiteral(VOCALYTE_SOURCE_RESOURCES_DIR "/songs/%1.melody.json").arg(song));
    // EXPECT rather than ASSERT, because a gtest ASSERT cannot return from a function with a
    // value; an unreadable file leaves the note list empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<MelodyNote> notes;
    const QJsonArray list =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("notes")).toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject note = value.toObject();
        notes.push_back({note.value(QStringLiteral("start")).toDouble(),
                         note.value(QStringLiteral("duration")).toDouble(),
                         note.value(QStringLiteral("midi")).toDouble()});
    }
    return notes;
}

/// A singer who follows the melody for the first `seconds`, every note `centsOff` away from it.
std::shared_ptr<audio::PcmBuffer> singerFollowing(const std::vector<MelodyNote>& melody, double centsOff) {
    std::vector<test::SungNote> sung;
    double now = 0.0;
    for (const MelodyNote& note : melody) {
        // Stops at the first note starting at or after 30 s, so the notes must be in start order.
        if (note.start >= sungSeconds) {
            break;
        }
        // The zero-frequency entry fills the gap between the end of the previous note and this
        // note's start, which keeps the voice on the melody's clock.
        sung.push_back({0.0, note.start - now});
        // centsOff/100 shifts the MIDI number directly: 45 cents adds 0.45 of a semitone.
        sung.push_back({test::midiFrequency(note.midi + centsOff / 100.0), note.duration, 0.3});
        now = note.start + note.duration;
    }
    const std::vector<float> voice = test::harmonicVoice(sung, sampleRate, test::VoiceStyle{});
    // The buffer is created with room for the whole voice, and its frame length is set only after
    // the copy.
    auto buffer = audio::PcmBuffer::create({sampleRate, 1}, static_cast<std::uint32_t>(voice.size()));
    std::copy(voice.begin(), voice.end(), buffer->channel(0));
    buffer->setFrameLength(static_cast<std::uint32_t>(voice.size()));
    return buffer;
}

struct SungTurn {
    TurnResult result;
    qint64 faceReadings = 0;
};

/// Sings the first half minute of Starlight Parade into a fresh engine, filmed as the portrait.
SungTurn singStarlightParade(double centsOff) {
    testsupport::TestEngineServices services;
    services.camera.images = {QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/faces/astronaut.jpg")};
    services.device->setInputSignal(singerFollowing(melodyOf(QStringLiteral("StarlightParade")), centsOff));
    VocalyteEngine engine(services.make());
    std::unique_ptr<Song> song = std::move(SongCatalog::bundledSongs().front());

    QCoro::waitFor(engine.start(*song));
    EXPECT_TRUE(engine.isPerforming());
    constexpr double step = 0.05;
    // There are 600 steps of 0.05 s, covering 30 s of device time; every 20th step also waits 60
    // ms of real time so timers and queued events can run.
    for (int i = 0; i * step < sungSeconds; ++i) {
        services.device->advance(step);
        QCoreApplication::processEvents();
        if (i % 20 == 0) {
            QTest::qWait(60);
        }
    }
    // Elapsed time must come within 2 s of the sung length.
    EXPECT_GT(engine.elapsed(), sungSeconds - 2.0);
    engine.finish();
    EXPECT_TRUE(engine.didFinish());
    // The face-reading count is taken before the engine is destroyed.
    return {engine.turnResult(), engine.score().facePresenceCount};
}

} // namespace

TEST(SungTurnTest, SingingInTunePaysAndTheFaceCounts) {
    const SungTurn inTune = singStarlightParade(0.0);
    const SungTurn offKey = singStarlightParade(45.0);

    EXPECT_GE(inTune.result.pitch, 80);
    EXPECT_LE(offKey.result.pitch, 40);
    // Besides the pitch limits, the overall score must drop by at least 15 when singing is 45
    // cents off.
    EXPECT_GE(inTune.result.overall, offKey.result.overall + 15);
    EXPECT_GT(inTune.faceReadings, 0);
    EXPECT_GT(inTune.result.facialExpression, 0);
}
