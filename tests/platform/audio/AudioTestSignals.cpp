/*
 * Shared helpers for the audio tests. They fill PCM buffers from a per-sample function (a sine or
 * a frame-numbering ramp), drive an AudioEngine on a simulated device whose time advances only
 * when the test asks, and make encoded files by running ffmpeg. SimulatedEngine builds the device
 * first and hands it to the engine, and its advance methods then flush the main thread's queued
 * events.
 */
#include "AudioTestSignals.h"

#include <QCoreApplication>
#include <QProcess>

#include <cmath>
#include <numbers>

namespace vocalyte::audio::testing {

std::shared_ptr<PcmBuffer> makeBuffer(AudioFormat format, std::uint32_t frames,
                                      const std::function<float(int, std::uint32_t)>& value) {
    // The loops below fill every channel and frame before the valid length is set, so the buffer
    // is never read half-filled.
    auto buffer = PcmBuffer::create(format, frames);
    for (int c = 0; c < format.channelCount; ++c) {
        for (std::uint32_t f = 0; f < frames; ++f) {
            buffer->channel(c)[f] = value(c, f);
        }
    }
    buffer->setFrameLength(frames);
    return buffer;
}

std::shared_ptr<PcmBuffer> sineBuffer(AudioFormat format, std::uint32_t frames, double frequency,
                                      double amplitude) {
    // Capturing by reference is fine because makeBuffer calls the lambda only before it returns.
    return makeBuffer(format, frames, [&](int, std::uint32_t f) {
        return static_cast<float>(amplitude *
                                  std::sin(2 * std::numbers::pi * frequency * f / format.sampleRate));
    });
}

float rampValue(std::uint32_t frame) {
    // Each frame gets a distinct value; for example frame 4800 holds 0.048, so a rendered sample
    // names its source frame.
    return static_cast<float>(frame) / 100000.0F;
}

std::shared_ptr<PcmBuffer> rampBuffer(AudioFormat format, std::uint32_t frames) {
    return makeBuffer(format, frames, [](int, std::uint32_t f) { return rampValue(f); });
}

SimulatedEngine::SimulatedEngine(SimulatedAudioDevice::Configuration configuration)
    : device(std::make_shared<SimulatedAudioDevice>(configuration))
    , engine(std::make_shared<AudioEngine>(device)) {}

void SimulatedEngine::advance(double seconds) {
    device->advance(seconds);
    // Hands the main thread whatever the audio side queued during the advance, so completion
    // checks see it at once.
    QCoreApplication::processEvents();
}

void SimulatedEngine::advanceFrames(std::uint64_t frames) {
    device->advanceFrames(frames);
    QCoreApplication::processEvents();
}

QString makeWithFfmpeg(const QTemporaryDir& directory, const QString& fileName,
                       const QStringList& arguments) {
    const QString path = directory.filePath(fileName);
    QProcess ffmpeg;
    // -y overwrites an existing file and -loglevel error keeps the output quiet; the output path
    // must come after all the caller's arguments.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                             QStringLiteral("error"), QStringLiteral("-y")}
                     << arguments << path);
    // A run that takes more than 60 s, crashes or exits non-zero gives an empty path, which
    // callers test with isEmpty.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        return {};
    }
    return path;
}

} // namespace vocalyte::audio::testing
