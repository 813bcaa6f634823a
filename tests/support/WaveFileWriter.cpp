/*
 * Builds a WAVE file of interleaved 32-bit float samples in memory: a RIFF header, a 16-byte fmt
 * chunk and one data chunk. waveFileBytes takes the frame count from the first channel.
 * writeWaveFile only opens the file and checks that every byte was written.
 */
#include "support/WaveFileWriter.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace vocalyte::testing {

namespace {

// Appends the value's raw bytes in the host's byte order.
template <typename T>
void append(QByteArray& bytes, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

} // namespace

QByteArray waveFileBytes(const std::vector<std::vector<float>>& channels, int sampleRate) {
    const auto channelCount = static_cast<std::uint16_t>(channels.size());
    const std::size_t frames = channels.empty() ? 0 : channels.front().size();
    // For example, 2 channels of 100 frames give 100 * 2 * 4 = 800 data bytes.
    const auto dataBytes = static_cast<std::uint32_t>(frames * channelCount * sizeof(float));
    QByteArray bytes;
    bytes.append("RIFF");
    // The RIFF size counts all bytes after this field: 36 for "WAVE", the fmt chunk and the data
    // chunk header, plus the samples.
    append<std::uint32_t>(bytes, 36 + dataBytes);
    bytes.append("WAVEfmt ");
    append<std::uint32_t>(bytes, 16);
    append<std::uint16_t>(bytes, 3); // IEEE float
    append<std::uint16_t>(bytes, channelCount);
    append<std::uint32_t>(bytes, static_cast<std::uint32_t>(sampleRate));
    // Byte rate; 48000 Hz stereo gives 48000 * 2 * 4 = 384000.
    append<std::uint32_t>(bytes, static_cast<std::uint32_t>(sampleRate) * channelCount * sizeof(float));
    // Block align is the bytes in one frame, 8 for stereo.
    append<std::uint16_t>(bytes, static_cast<std::uint16_t>(channelCount * sizeof(float)));
    append<std::uint16_t>(bytes, 32);
    bytes.append("data");
    append<std::uint32_t>(bytes, dataBytes);
    // Interleaves frame by frame, channel after channel; every channel must hold at least as many
    // samples as the first.
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (const auto& channel : channels) {
            append<float>(bytes, channel[frame]);
        }
    }
    return bytes;
}

bool writeWaveFile(const QString& path, const std::vector<std::vector<float>>& channels, int sampleRate) {
    QFile file(path);
    const QByteArray bytes = waveFileBytes(channels, sampleRate);
    // False if the file cannot be opened or the write comes up short.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace vocalyte::testing
