#pragma once

namespace vocalyte::audio {

/// The shape of planar float audio: frames per second and channels per frame.
struct AudioFormat {
    double sampleRate = 0;
    int channelCount = 0;

    bool isValid() const { return sampleRate > 0 && channelCount > 0; }
    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

} // namespace vocalyte::audio
