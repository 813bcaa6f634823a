#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vocalyte::testing {

/// A WAVE file of 32-bit float samples, one inner vector per channel (all of the same length).
QByteArray waveFileBytes(const std::vector<std::vector<float>>& channels, int sampleRate);

/// Writes waveFileBytes to `path`; false when the file cannot be written.
bool writeWaveFile(const QString& path, const std::vector<std::vector<float>>& channels, int sampleRate);

} // namespace vocalyte::testing
