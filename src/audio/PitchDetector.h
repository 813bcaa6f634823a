#pragma once

#include <QtGlobal>

#include <memory>
#include <optional>

namespace vocalyte {

/// A fundamental frequency estimate of one window.
struct PitchEstimate {
    double f0 = 0.0;
    /// Height of the normalised autocorrelation at the chosen lag, 0 to 1.
    double confidence = 0.0;
};

/// The chosen lag of a normalised autocorrelation and its height.
struct AutocorrelationPeak {
    qsizetype lag = 0;
    float value = 0.0f;
};

/// Estimates the sung pitch of one window from the autocorrelation of its Hann-windowed samples, computed
/// with FFTW. Plans and buffers are built at construction for one window length, so `detect` allocates
/// and plans nothing. Not thread-safe: one caller at a time (the microphone's audio thread).
class PitchDetector {
public:
    /// Plans for windows of `windowLength` samples (at least 256; shorter ones are never analysed).
    /// Main thread: FFTW's planner is shared by the whole process.
    explicit PitchDetector(qsizetype windowLength);
    ~PitchDetector();
    PitchDetector(const PitchDetector&) = delete;
    PitchDetector& operator=(const PitchDetector&) = delete;

    /// The pitch of `count` mono samples at `sampleRate` Hz, or nothing when no pitch between the minimum and
    /// maximum frequency can be measured or `count` is not the window length planned for. Runs on the
    /// caller's thread (the audio thread); allocates nothing.
    std::optional<PitchEstimate> detect(const float* samples, qsizetype count, double sampleRate);

    double minFrequency() const { return m_minFrequency; }
    double maxFrequency() const { return m_maxFrequency; }
    /// Window length the buffers are prepared for; 0 when none could be.
    qsizetype windowLength() const { return m_n; }
    /// FFT length: the smallest power of two of at least twice the window length.
    qsizetype fftLength() const { return m_m; }
    unsigned log2FftLength() const { return m_log2n; }

    /// Scans the lags `shortestLag` to `longestLag` of an unnormalised autocorrelation `r` whose lag 0 holds
    /// `r0` > 0. The first local maximum above 0.9 wins; otherwise the highest, the earliest among equals.
    /// The longest lag is never a candidate. Any thread.
    static std::optional<AutocorrelationPeak> pickPeak(const float* r, float r0, qsizetype shortestLag,
                                                       qsizetype longestLag);
    /// The lag refined by a parabola through the normalised values at `lag` - 1, `lag` and `lag` + 1.
    /// Any thread.
    static double parabolicPeak(const float* r, qsizetype lag, float r0);

private:
    struct Buffers;

    void prepare(qsizetype n);

    double m_minFrequency = 70.0;
    double m_maxFrequency = 1100.0;
    qsizetype m_n = 0;
    qsizetype m_m = 0;
    unsigned m_log2n = 0;
    std::unique_ptr<Buffers> m_buffers;
};

} // namespace vocalyte
