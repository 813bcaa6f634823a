#include "audio/PitchDetector.h"

#include <algorithm>
#include <cmath>
#include <fftw3.h>
#include <mutex>
#include <numbers>

namespace vocalyte {

namespace {

constexpr qsizetype kMinimumWindow = 256;
// A first peak this high is taken at once, so the fundamental wins over its multiples.
constexpr float kClearPeak = 0.9f;

// FFTW's planner is shared by the whole process and not thread-safe; executing plans is.
std::mutex& plannerMutex() {
    static std::mutex mutex;
    return mutex;
}

struct FftwFree {
    void operator()(void* p) const { fftwf_free(p); }
};

} // namespace

struct PitchDetector::Buffers {
    // Hann window of the window length, normalised form.
    std::unique_ptr<float[], FftwFree> hann;
    // The windowed samples zero-padded to the FFT length; after the inverse transform the autocorrelation.
    std::unique_ptr<float[], FftwFree> realp;
    // The spectrum of the padded window, then its squared magnitudes (imaginary parts zero).
    std::unique_ptr<fftwf_complex[], FftwFree> spectrum;
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;

    ~Buffers() {
        std::lock_guard lock(plannerMutex());
        if (forward != nullptr) {
            fftwf_destroy_plan(forward);
        }
        if (inverse != nullptr) {
            fftwf_destroy_plan(inverse);
        }
    }
};

PitchDetector::PitchDetector(qsizetype windowLength) {
    if (windowLength >= kMinimumWindow) {
        prepare(windowLength);
    }
}

PitchDetector::~PitchDetector() = default;

void PitchDetector::prepare(qsizetype n) {
    m_n = n;
    m_m = 1;
    m_log2n = 0;
    while (m_m < 2 * n) {
        m_m *= 2;
        ++m_log2n;
    }

    // The power spectrum of a real window is symmetric, so the real-input transform pair computes the same
    // autocorrelation as a complex FFT of length m at half the work.
    auto buffers = std::make_unique<Buffers>();
    buffers->hann.reset(fftwf_alloc_real(static_cast<size_t>(n)));
    buffers->realp.reset(fftwf_alloc_real(static_cast<size_t>(m_m)));
    buffers->spectrum.reset(fftwf_alloc_complex(static_cast<size_t>(m_m / 2 + 1)));
    if (!buffers->hann || !buffers->realp || !buffers->spectrum) {
        m_n = 0;
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const double phase = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        buffers->hann[i] = static_cast<float>(0.5 * (1.0 - std::cos(phase)));
    }
    {
        std::lock_guard lock(plannerMutex());
        // Estimated plans: measuring would stall the audio thread on the first window for a long time.
        const int length = static_cast<int>(m_m);
        buffers->forward =
            fftwf_plan_dft_r2c_1d(length, buffers->realp.get(), buffers->spectrum.get(), FFTW_ESTIMATE);
        buffers->inverse = fftwf_plan_dft_c2r_1d(length, buffers->spectrum.get(), buffers->realp.get(),
                                                 FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
    }
    if (buffers->forward == nullptr || buffers->inverse == nullptr) {
        m_n = 0;
        return;
    }
    m_buffers = std::move(buffers);
}

std::optional<PitchEstimate> PitchDetector::detect(const float* samples, qsizetype count, double sampleRate) {
    if (samples == nullptr || count != m_n || !(sampleRate > 0.0) || !m_buffers) {
        return std::nullopt;
    }
    float* const realp = m_buffers->realp.get();
    const float* const hann = m_buffers->hann.get();
    fftwf_complex* const spectrum = m_buffers->spectrum.get();

    for (qsizetype i = 0; i < count; ++i) {
        realp[i] = samples[i] * hann[i];
    }
    std::fill(realp + count, realp + m_m, 0.0f);
    fftwf_execute(m_buffers->forward);
    for (qsizetype k = 0; k <= m_m / 2; ++k) {
        spectrum[k][0] = spectrum[k][0] * spectrum[k][0] + spectrum[k][1] * spectrum[k][1];
        spectrum[k][1] = 0.0f;
    }
    // realp now holds the unscaled autocorrelation; m >= 2 * count keeps lags below count free of wrap.
    fftwf_execute(m_buffers->inverse);

    const float r0 = realp[0];
    if (!(r0 > 0.0f) || !std::isfinite(r0)) {
        return std::nullopt;
    }

    // Lags from the samples per period of the highest pitch to those of the lowest, within the window.
    const double shortest = std::max(1.0, std::floor(sampleRate / m_maxFrequency));
    const double longest = std::min(static_cast<double>(count - 1), std::floor(sampleRate / m_minFrequency));
    if (!(shortest < longest)) {
        return std::nullopt;
    }
    const auto peak = pickPeak(realp, r0, static_cast<qsizetype>(shortest), static_cast<qsizetype>(longest));
    if (!peak) {
        return std::nullopt;
    }

    const double f0 = sampleRate / parabolicPeak(realp, peak->lag, r0);
    if (!(f0 >= m_minFrequency && f0 <= m_maxFrequency)) {
        return std::nullopt;
    }
    return PitchEstimate{f0, std::min(1.0, static_cast<double>(peak->value))};
}

std::optional<AutocorrelationPeak> PitchDetector::pickPeak(const float* r, float r0, qsizetype shortestLag,
                                                           qsizetype longestLag) {
    // The value before the shortest lag counts as 0, so the shortest lag is a candidate on the falling
    // slope after lag 0.
    float twoBack = 0.0f;
    float oneBack = 0.0f;
    std::optional<AutocorrelationPeak> best;
    float bestValue = 0.0f;
    for (qsizetype k = shortestLag; k <= longestLag; ++k) {
        const float c = r[k] / r0;
        if (oneBack > twoBack && oneBack >= c && oneBack > bestValue && k - 1 >= shortestLag) {
            best = AutocorrelationPeak{k - 1, oneBack};
            bestValue = oneBack;
            if (oneBack > kClearPeak) {
                break;
            }
        }
        twoBack = oneBack;
        oneBack = c;
    }
    return best;
}

double PitchDetector::parabolicPeak(const float* r, qsizetype lag, float r0) {
    const float a = r[lag - 1] / r0;
    const float b = r[lag] / r0;
    const float g = r[lag + 1] / r0;
    const float d = a - 2.0f * b + g;
    if (d == 0.0f) {
        return static_cast<double>(lag);
    }
    const float numerator = a - g;
    return static_cast<double>(lag) + 0.5 * static_cast<double>(numerator) / static_cast<double>(d);
}

} // namespace vocalyte
