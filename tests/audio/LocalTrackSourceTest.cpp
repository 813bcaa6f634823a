/*
 * Tests LocalTrackSource, which loads a WAV track from the resource folder or an imported file,
 * plays it through an AudioEngine on a simulated device, and can switch to a centre-cancelled copy
 * made on worker threads. The fixture writes tracks into a temporary folder, builds the Resources
 * index and the source in makeSource, and runs prepare to completion. Time moves only when a test
 * calls advance, and segment completions reach the source only at deliverCompletions, so a test
 * can put a stop, seek or suppression change between a segment ending and the source learning of
 * it. Most checks compare rendered samples with slices of the ramps written to the file.
 */
#include "audio/LocalTrackSource.h"

#include "audio/CenterChannelSuppressor.h"
#include "library/Song.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/WorkerPool.h"
#include "platform/files/FileReference.h"
#include "platform/files/Resources.h"
#include "support/SimulatedAudioDevice.h"
#include "support/WaveFileWriter.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace vocalyte;
using audio::AudioEngine;
using audio::SimulatedAudioDevice;

namespace {

// At this rate 0.1 s of output is 4800 frames.
constexpr int rate = 48000;

// Each sample differs from its neighbours, so a rendered slice shows exactly which frames played.
std::vector<float> ramp(std::size_t frames, float start, float step) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = start + step * static_cast<float>(i);
    }
    return samples;
}

// The range from..from+count must lie inside samples.
std::vector<float> slice(const std::vector<float>& samples, std::size_t from, std::size_t count) {
    return {samples.begin() + static_cast<std::ptrdiff_t>(from),
            samples.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Sets no source kind or file reference; the tests expect the song to be found by name in the
// resource folder.
std::unique_ptr<Song> bundledSong(const QString& name) {
    Song::Fields fields;
    fields.title = name;
    fields.audioFileName = name;
    fields.audioFileExtension = QStringLiteral("wav");
    return std::make_unique<Song>(fields);
}

// The reference may be live, stale, absent or not a reference at all; the bundled name is the
// fallback.
std::unique_ptr<Song> importedSong(const QString& name, std::optional<QByteArray> fileReference) {
    Song::Fields fields;
    fields.title = name;
    fields.audioFileName = name;
    fields.audioFileExtension = QStringLiteral("wav");
    fields.sourceKind = SourceKind::imported;
    fields.fileReference = std::move(fileReference);
    return std::make_unique<Song>(fields);
}

class LocalTrackSourceTest : public ::testing::Test {
protected:
    QString trackPath(const QString& name) const {
        return m_resources.filePath(name + QStringLiteral(".wav"));
    }

    void addTrack(const QString& name, const std::vector<std::vector<float>>& channels) {
        ASSERT_TRUE(vocalyte::testing::writeWaveFile(trackPath(name), channels, rate));
    }

    /// Builds the source once the resources are in place (the resources index them when it is made).
    LocalTrackSource& makeSource() {
        // The index is rebuilt on each call so tracks written earlier are found; calling again
        // replaces the previous source.
        m_resourceFiles = std::make_unique<files::Resources>(QStringList{m_resources.path()});
        m_source = std::make_unique<LocalTrackSource>(m_engine, std::make_unique<CenterChannelSuppressor>(),
                                                      *m_resourceFiles, m_workers);
        return *m_source;
    }

    void prepare(const Song& song) { QCoro::waitFor(m_source->prepare(song)); }

    /// The centre-cancelled copy is made in the background; the main thread swaps it in when it is ready.
    static void waitForTheSuppressedVersion(const LocalTrackSource& source) {
        // Allows up to 10 s of event processing for the worker to finish and the copy to be
        // swapped in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return source.isPlayingSuppressedVersion(); }, 10000));
    }

    /// Renders `seconds` of output; completions reach the source only at deliverCompletions().
    void advance(double seconds) { m_device->advance(seconds); }
    void deliverCompletions() { QCoreApplication::processEvents(); }

    std::vector<float> rendered(int channel) const { return m_device->renderedChannel(channel); }
    // Turns seconds back into frames so whole frame counts can be compared.
    double currentFrame() const { return m_source->currentTime() * rate; }

    QTemporaryDir m_resources;
    vocalyte::audio::WorkerPool m_workers{"background", 2};
    std::shared_ptr<SimulatedAudioDevice> m_device = std::make_shared<SimulatedAudioDevice>();
    // Tests that swap the device also swap the engine, then call makeSource so the source uses the
    // new one.
    std::shared_ptr<AudioEngine> m_engine = std::make_shared<AudioEngine>(m_device);
    std::unique_ptr<files::Resources> m_resourceFiles;
    std::unique_ptr<LocalTrackSource> m_source;
};

} // namespace

TEST_F(LocalTrackSourceTest, PlaysTheWholeTrackFromMemoryAndFinishesAtItsEnd) {
    const auto left = ramp(12000, 0.0F, 0.00005F);
    const auto right = ramp(12000, 0.1F, -0.00001F);
    addTrack(QStringLiteral("song"), {left, right});
    auto& source = makeSource();
    const auto song = bundledSong(QStringLiteral("song"));

    prepare(*song);
    EXPECT_TRUE(source.canSuppress());
    EXPECT_EQ(source.microphoneMode(), MicrophoneMode::beforePrepare);
    EXPECT_EQ(source.currentTime(), 0.0);

    source.play();
    advance(0.1);
    // 0.1 s renders frames 0 to 4799 of both channels.
    EXPECT_DOUBLE_EQ(currentFrame(), 4800);
    EXPECT_EQ(rendered(0), slice(left, 0, 4800));
    EXPECT_EQ(rendered(1), slice(right, 0, 4800));
    // Not finished yet: the 12000-frame track has 7200 frames left.
    deliverCompletions();
    EXPECT_FALSE(source.isFinished());

    advance(0.2);
    deliverCompletions();
    // The further 0.2 s passes the end, and the time stops at frame 12000.
    EXPECT_TRUE(source.isFinished());
    EXPECT_DOUBLE_EQ(currentFrame(), 12000);
    EXPECT_FALSE(source.unavailableReason().has_value());
}

TEST_F(LocalTrackSourceTest, SeekKeepsTheStartInsideTheTrack) {
    const auto samples = ramp(1000, 0.001F, 0.0005F);
    addTrack(QStringLiteral("short"), {samples, samples});
    auto& source = makeSource();
    prepare(*bundledSong(QStringLiteral("short")));

    const struct {
        double seconds;
        double startFrame;
    } cases[] = {{100.0, 999}, {1000.0 / rate, 999}, {999.9 / rate, 999}, {10.0 / rate, 10}, {-1.0, 0},
                 {0.0, 0}};
    for (const auto& c : cases) {
        source.seek(c.seconds);
        EXPECT_DOUBLE_EQ(currentFrame(), c.startFrame) << "seek to " << c.seconds;
        EXPECT_FALSE(source.isFinished());
    }

    // The last seek started at frame 0, which plays the whole buffer.
    source.resume();
    advance(0.05);
    deliverCompletions();
    // 0.05 s is 2400 frames, more than the 1000 in the track, so the whole track and its
    // completion have played.
    EXPECT_EQ(slice(rendered(0), 0, 1000), samples);
    EXPECT_TRUE(source.isFinished());

    m_device->clearRenderedOutput();
    // A seek past the end plays only the last frame, then silence.
    source.seek(100.0);
    advance(0.01);
    EXPECT_FLOAT_EQ(rendered(0).front(), samples.back());
    EXPECT_FLOAT_EQ(rendered(0)[1], 0.0F);
}

TEST_F(LocalTrackSourceTest, SeekWhilePausedMovesThePositionAndStaysPaused) {
    const auto samples = ramp(48000, 0.0F, 0.00001F);
    addTrack(QStringLiteral("song"), {samples, samples});
    auto& source = makeSource();
    prepare(*bundledSong(QStringLiteral("song")));

    source.play();
    advance(0.1);
    source.pause();
    // The position moves to frame 24000 though the source stays paused.
    source.seek(0.5);
    EXPECT_DOUBLE_EQ(currentFrame(), 24000);

    m_device->clearRenderedOutput();
    advance(0.2);
    EXPECT_DOUBLE_EQ(currentFrame(), 24000);
    // 0.2 s of paused output, 9600 frames, is silent and leaves the position where it was.
    EXPECT_EQ(rendered(0), std::vector<float>(9600, 0.0F));

    m_device->clearRenderedOutput();
    source.resume();
    advance(0.1);
    // Resuming plays on from 24000: 0.1 s later the time is 28800.
    EXPECT_DOUBLE_EQ(currentFrame(), 28800);
    EXPECT_EQ(rendered(0), slice(samples, 24000, 4800));
}

TEST_F(LocalTrackSourceTest, SwitchingSuppressionWhilePlayingContinuesInTheOtherVersion) {
    const auto left = ramp(24000, 0.0F, 0.00002F);
    const auto right = ramp(24000, 0.2F, -0.00001F);
    addTrack(QStringLiteral("song"), {left, right});
    auto& source = makeSource();
    prepare(*bundledSong(QStringLiteral("song")));

    source.play();
    advance(0.1);
    m_device->clearRenderedOutput();
    // The position is 4800 when suppression turns on, and waiting for the copy renders nothing, so
    // the next 4800 frames on both channels are (left − right) / 2 of frames 4800 to 9599.
    source.setVocalSuppressionEnabled(true);
    waitForTheSuppressedVersion(source);
    advance(0.1);

    EXPECT_DOUBLE_EQ(currentFrame(), 9600);
    const auto first = rendered(0);
    ASSERT_EQ(first.size(), 4800U);
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_FLOAT_EQ(first[i], (left[4800 + i] - right[4800 + i]) * 0.5F) << "frame " << i;
    }
    EXPECT_EQ(rendered(1), first);

    m_device->clearRenderedOutput();
    // Switching back needs no wait and goes on from frame 9600.
    source.setVocalSuppressionEnabled(false);
    advance(0.1);
    EXPECT_EQ(rendered(0), slice(left, 9600, 4800));
    deliverCompletions();
    EXPECT_FALSE(source.isFinished());
}

TEST_F(LocalTrackSourceTest, SuppressionChangeAtTheVeryEndFinishesAtOnce) {
    const auto samples = ramp(1000, 0.0F, 0.0001F);
    addTrack(QStringLiteral("short"), {samples, ramp(1000, 0.5F, 0.0F)});
    auto& source = makeSource();
    prepare(*bundledSong(QStringLiteral("short")));

    source.play();
    // 0.05 s is 2400 frames, past the 1000-frame track, so it has played out.
    advance(0.05);
    ASSERT_FALSE(source.isFinished()); // the completion has not reached the source yet
    source.setVocalSuppressionEnabled(true);
    // A change at the very end finishes the track at once; the late completion then changes
    // nothing.
    EXPECT_TRUE(source.isFinished());
    deliverCompletions();
    EXPECT_TRUE(source.isFinished());
}

TEST_F(LocalTrackSourceTest, SuppressionChangeWhilePausedWaitsForTheNextPlay) {
    const auto left = ramp(4800, 0.0F, 0.0001F);
    addTrack(QStringLiteral("song"), {left, std::vector<float>(4800, 0.0F)});
    auto& source = makeSource();
    prepare(*bundledSong(QStringLiteral("song")));

    source.play();
    advance(0.01);
    source.pause();
    // While paused the change is put off: resume still plays the original from frame 480.
    source.setVocalSuppressionEnabled(true);
    m_device->clearRenderedOutput();
    source.resume();
    advance(0.01);
    EXPECT_EQ(rendered(0), slice(left, 480, 480));

    m_device->clearRenderedOutput();
    // After the seek the copy plays; the right channel is silent, so frame 100 reads (left − 0) /
    // 2.
    source.seek(0.0);
    waitForTheSuppressedVersion(source);
    advance(0.01);
    EXPECT_FLOAT_EQ(rendered(0).at(100), left[100] * 0.5F);
}

TEST_F(LocalTrackSourceTest, LateCompletionsAfterStopOrSeekNeverFinishTheTrack) {
    const auto samples = ramp(1000, 0.0F, 0.0001F);
    addTrack(QStringLiteral("short"), {samples, samples});
    const auto song = bundledSong(QStringLiteral("short"));

    const struct {
        const char* name;
        void (*action)(LocalTrackSource&);
    } cases[] = {
        {"stop", [](LocalTrackSource& source) { source.stop(); }},
        {"seek", [](LocalTrackSource& source) { source.seek(0.0); }},
    };
    for (const auto& c : cases) {
        // Each case builds a new source.
        auto& source = makeSource();
        prepare(*song);
        // Starting at frame 500, 0.02 s (960 frames) is enough to play the last 500 frames.
        source.seek(500.0 / rate);
        source.resume();
        advance(0.02); // the segment plays out; its completion waits in the queue
        // The stop or seek comes before the queued completion is delivered and must keep it from
        // finishing the track.
        c.action(source);
        deliverCompletions();
        EXPECT_FALSE(source.isFinished()) << c.name;
    }
}

TEST_F(LocalTrackSourceTest, StopReleasesTheTrackAndIsHarmlessWhenRepeated) {
    const auto samples = ramp(4800, 0.0F, 0.0001F);
    addTrack(QStringLiteral("song"), {samples, samples});
    auto& source = makeSource();
    // Stopping before any prepare must do nothing.
    source.stop();
    source.stop();

    prepare(*bundledSong(QStringLiteral("song")));
    source.setVocalSuppressionEnabled(true);
    source.play();
    advance(0.2);
    source.stop();
    source.stop();
    deliverCompletions();

    // stop clears the position and the track, so suppression is unavailable, but keeps the
    // player's setting and leaves the engine running.
    EXPECT_EQ(source.currentTime(), 0.0);
    EXPECT_FALSE(source.isFinished());
    EXPECT_FALSE(source.canSuppress());
    EXPECT_TRUE(source.vocalSuppressionEnabled());
    EXPECT_TRUE(m_engine->isRunning()); // the shared engine belongs to the microphone

    m_device->clearRenderedOutput();
    // With no track loaded, 0.05 s (2400 frames) renders silence.
    source.play();
    source.seek(0.05);
    advance(0.05);
    EXPECT_EQ(rendered(0), std::vector<float>(2400, 0.0F));
}

TEST_F(LocalTrackSourceTest, StopWhileDecodingDropsTheTrack) {
    const auto samples = ramp(4800, 0.0F, 0.0001F);
    addTrack(QStringLiteral("song"), {samples, samples});
    auto& source = makeSource();
    const auto song = bundledSong(QStringLiteral("song"));

    auto preparing = source.prepare(*song);
    // stop while prepare is still decoding; the decoded track must not be installed when it
    // arrives.
    source.stop();
    QCoro::waitFor(std::move(preparing));

    source.play();
    advance(0.05);
    EXPECT_EQ(source.currentTime(), 0.0);
    EXPECT_FALSE(source.canSuppress());
}

TEST_F(LocalTrackSourceTest, TracksThatCannotBeLoadedLeaveTheSourceSilent) {
    const QByteArray wave =
        vocalyte::testing::waveFileBytes({ramp(4800, 0.1F, 0.0F), ramp(4800, 0.1F, 0.0F)}, rate);
    // A missing file, plain text, a header cut at 30 bytes and an empty file all fail to load, and
    // none gives a reason.
    const struct {
        const char* name;
        std::optional<QByteArray> content;
    } cases[] = {
        {"missing", std::nullopt},
        {"garbage", QByteArray("this is not audio at all, just some text in a file")},
        {"truncated", wave.left(30)},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // The missing case writes no file at all.
        if (c.content) {
            QFile file(trackPath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.content);
        }
    }
    for (const auto& c : cases) {
        auto& source = makeSource();
        prepare(*bundledSong(QString::fromLatin1(c.name)));
        source.setVocalSuppressionEnabled(true);
        source.play();
        source.seek(0.01);
        advance(0.05);
        deliverCompletions();

        EXPECT_EQ(source.currentTime(), 0.0) << c.name;
        EXPECT_FALSE(source.isFinished()) << c.name;
        EXPECT_FALSE(source.canSuppress()) << c.name;
        EXPECT_FALSE(source.unavailableReason().has_value()) << c.name;
        source.stop();
    }
    // Across all the cases the device rendered only silence.
    for (const float sample : rendered(0)) {
        ASSERT_EQ(sample, 0.0F);
    }
}

TEST_F(LocalTrackSourceTest, ImportedSongsPlayThroughTheirFileReferenceOrFallBackToTheBundledFile) {
    QTemporaryDir elsewhere;
    const QString importedPath = elsewhere.filePath(QStringLiteral("mine.wav"));
    ASSERT_TRUE(vocalyte::testing::writeWaveFile(importedPath, {ramp(4800, 0.5F, 0.0F)}, rate));
    const QString stalePath = elsewhere.filePath(QStringLiteral("gone.wav"));
    ASSERT_TRUE(vocalyte::testing::writeWaveFile(stalePath, {ramp(4800, 0.75F, 0.0F)}, rate));
    // References are made while both files exist; removing stalePath afterwards leaves a reference
    // to a file that is gone.
    const auto liveReference = files::FileReference::create(importedPath);
    const auto staleReference = files::FileReference::create(stalePath);
    ASSERT_TRUE(liveReference && staleReference);
    ASSERT_TRUE(QFile::remove(stalePath));
    addTrack(QStringLiteral("bundled"), {ramp(4800, 0.25F, 0.0F)});

    // Each file holds one constant level, so a rendered sample shows which played: 0.5 the
    // imported file, 0.25 the bundled one, 0 nothing.
    const struct {
        const char* name;
        std::optional<QByteArray> fileReference;
        QString fileName;
        float expected;
    } cases[] = {
        {"live fileReference", liveReference, QStringLiteral("bundled"), 0.5F},
        {"stale fileReference", staleReference, QStringLiteral("bundled"), 0.25F},
        {"no fileReference", std::nullopt, QStringLiteral("bundled"), 0.25F},
        {"stale fileReference without bundled file", staleReference, QStringLiteral("other"), 0.0F},
        {"not a fileReference", QByteArray("junk"), QStringLiteral("bundled"), 0.25F},
    };
    for (const auto& c : cases) {
        auto& source = makeSource();
        prepare(*importedSong(c.fileName, c.fileReference));
        m_device->clearRenderedOutput();
        source.play();
        advance(0.01);
        EXPECT_FLOAT_EQ(rendered(0).at(10), c.expected) << c.name;
        // Only a song left with nothing to play says why.
        EXPECT_EQ(source.unavailableReason().has_value(), c.expected == 0.0F) << c.name;
        source.stop();
    }
}

TEST_F(LocalTrackSourceTest, AMonoTrackCannotSuppressAndKeepsPlayingTheOriginal) {
    const auto samples = ramp(9600, 0.1F, 0.00001F);
    addTrack(QStringLiteral("mono"), {samples});
    auto& source = makeSource();
    prepare(*bundledSong(QStringLiteral("mono")));
    // One channel cannot be separated, so turning suppression on keeps the original playing from
    // frame 2400.
    EXPECT_FALSE(source.canSuppress());

    source.play();
    advance(0.05);
    source.setVocalSuppressionEnabled(true);
    m_device->clearRenderedOutput();
    advance(0.05);
    EXPECT_EQ(rendered(0), slice(samples, 2400, 2400));
}

TEST_F(LocalTrackSourceTest, MissingOrVanishingOutputDevicesLeavePlaybackSilent) {
    const auto samples = ramp(4800, 0.0F, 0.0001F);
    addTrack(QStringLiteral("song"), {samples, samples});
    const auto song = bundledSong(QStringLiteral("song"));

    SimulatedAudioDevice::Configuration noOutput;
    // An output of {0, 0} gives a device with no output; every call must still be accepted and the
    // track never finishes.
    noOutput.output = {0, 0};
    m_device = std::make_shared<SimulatedAudioDevice>(noOutput);
    m_engine = std::make_shared<AudioEngine>(m_device);
    auto& silent = makeSource();
    prepare(*song);
    silent.play();
    silent.setVocalSuppressionEnabled(true);
    silent.seek(0.05);
    silent.pause();
    silent.resume();
    advance(0.2);
    deliverCompletions();
    EXPECT_FALSE(silent.isFinished());
    silent.stop();

    m_device = std::make_shared<SimulatedAudioDevice>();
    m_engine = std::make_shared<AudioEngine>(m_device);
    auto& source = makeSource();
    prepare(*song);
    source.play();
    advance(0.02);
    // The output vanishes mid-play; the seek and resume after it must not finish the track.
    m_device->removeOutputDevice();
    source.seek(0.0);
    source.resume();
    advance(0.2);
    deliverCompletions();
    EXPECT_FALSE(source.isFinished());
    source.stop();
}

namespace {

/// Records the thread it separates on, and lets the test decide when it may finish.
class WatchedSeparator final : public VocalSeparating {
public:
    // Records whether it ran on the main thread and counts calls, then does the real centre
    // cancellation.
    std::shared_ptr<audio::PcmBuffer> separate(const audio::PcmBuffer& buffer) const override {
        onMainThread = QThread::currentThread() == qApp->thread();
        calls.fetch_add(1);
        return CenterChannelSuppressor().separate(buffer);
    }

    // Atomic because a worker writes these and the test reads them; starting true, the check
    // passes only if a call ran on another thread.
    mutable std::atomic<bool> onMainThread{true};
    mutable std::atomic<int> calls{0};
};

} // namespace

TEST_F(LocalTrackSourceTest, TheCentreIsCancelledOffTheMainThreadOnceAndAStopDropsALateCopy) {
    const auto samples = ramp(48000, 0.0F, 0.00001F);
    addTrack(QStringLiteral("song"), {samples, ramp(48000, 0.1F, 0.0F)});
    m_resourceFiles = std::make_unique<files::Resources>(QStringList{m_resources.path()});
    auto separator = std::make_unique<WatchedSeparator>();
    const WatchedSeparator& watched = *separator;
    // Built by hand rather than in makeSource so the test keeps a reference to the separator after
    // the source takes ownership.
    m_source =
        std::make_unique<LocalTrackSource>(m_engine, std::move(separator), *m_resourceFiles, m_workers);
    auto& source = *m_source;
    prepare(*bundledSong(QStringLiteral("song")));

    source.play();
    advance(0.01);
    source.setVocalSuppressionEnabled(true);
    EXPECT_FALSE(source.isPlayingSuppressedVersion()) << "the original plays on meanwhile";
    waitForTheSuppressedVersion(source);
    EXPECT_FALSE(watched.onMainThread);
    // Turning suppression off and on again reuses the copy: one separation call in all.
    source.setVocalSuppressionEnabled(false);
    source.setVocalSuppressionEnabled(true);
    EXPECT_TRUE(source.isPlayingSuppressedVersion()) << "the copy is kept";
    EXPECT_EQ(watched.calls, 1);

    // A copy that is still being made when the track is released is dropped when it arrives.
    source.stop();
    prepare(*bundledSong(QStringLiteral("song")));
    source.play();
    // Stopping right after play, while the copy may still be in the making; 200 ms later any copy
    // that arrived has been dropped.
    source.stop();
    QTest::qWait(200);
    EXPECT_FALSE(source.isPlayingSuppressedVersion());
    EXPECT_FALSE(source.canSuppress());
}
