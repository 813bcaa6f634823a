#pragma once

#include <QString>

#include <vector>

namespace vocalyte::e2e {

/// A generated singer who sings a bundled song's melody (its .melody.json beside the track) from the
/// song's start up to `untilSeconds`, every note `centsOff` away from the written pitch. Gives 48 kHz
/// mono samples, with song time 0 at the first sample; empty when the melody cannot be read.
std::vector<float> singBundledMelody(const QString& songFileName, double centsOff, double untilSeconds);

} // namespace vocalyte::e2e
