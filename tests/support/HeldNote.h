#pragma once

#include "platform/audio/PcmBuffer.h"

#include <memory>

namespace vocalyte::test {

/// A voice holding A4 twelve cents sharp, with two overtones, as mono samples at `sampleRate`: something
/// for the voice meters and the pitch readout to show.
std::shared_ptr<audio::PcmBuffer> heldNote(double seconds, double sampleRate);

} // namespace vocalyte::test
