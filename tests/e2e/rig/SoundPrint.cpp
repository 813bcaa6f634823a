/*
 * Reduces audio to a coarse 4 kHz mono print and searches one print for another. ofFile reads a
 * file, averages its channels to mono and hands the result to ofSamples. ofSamples downsamples by
 * taking block means, so a reference file and a loudspeaker recording go through the same filter.
 * find slides the heard print across a range of lags in this print, wrapping past the end, and
 * keeps the lag with the highest normalised correlation.
 */
#include "rig/SoundPrint.h"

#include "platform/audio/AudioFile.h"

#include <cmath>

namespace vocalyte::e2e {

SoundPrint::SoundPrint(std::vector<float> samples)
    : m_samples(std::move(samples)) {}

std::optional<SoundPrint> SoundPrint::ofFile(const QString& path) {
    const auto file = audio::AudioFile::read(path);
    if (!file) {
        return std::nullopt;
    }
    const audio::PcmBuffer& buffer = *file->buffer();
    std::vector<float> mono(buffer.frameLength());
    for (int channel = 0; channel < buffer.channelCount(); ++channel) {
        for (std::uint32_t i = 0; i < buffer.frameLength(); ++i) {
            // Each channel adds 1/channelCount of itself, so mono holds the mean of the channels.
            mono[i] += buffer.channel(channel)[i] / static_cast<float>(buffer.channelCount());
        }
    }
    return ofSamples(mono, buffer.sampleRate());
}

SoundPrint SoundPrint::ofSamples(const std::vector<float>& samples, double sampleRate) {
    // The mean over each output sample's stretch: a crude low-pass that both sides go through alike.
    const double step = sampleRate / rate;
    std::vector<float> print;
    // Only whole blocks are used; a trailing stretch shorter than one step is dropped.
    for (double start = 0.0; start + step <= static_cast<double>(samples.size()); start += step) {
        const auto first = static_cast<std::size_t>(start);
        const auto last = static_cast<std::size_t>(start + step);
        double sum = 0.0;
        for (std::size_t i = first; i < last; ++i) {
            sum += samples[i];
        }
        print.push_back(static_cast<float>(sum / static_cast<double>(last - first)));
    }
    return SoundPrint(std::move(print));
}

SoundPrint::Match SoundPrint::find(const SoundPrint& heard, double from, double to) const {
    Match best;
    const std::size_t length = m_samples.size();
    if (length == 0 || heard.m_samples.empty()) {
        return best;
    }
    double heardEnergy = 0.0;
    for (float sample : heard.m_samples) {
        heardEnergy += static_cast<double>(sample) * sample;
    }
    // The lag range is in print samples and inclusive: from 0 to 2.5 s covers lags 0 through
    // 10000.
    const auto first = static_cast<long>(std::floor(from * rate));
    const auto last = static_cast<long>(std::ceil(to * rate));
    // Twice over, so that a span that runs past the end reads on from the start.
    std::vector<float> looped(m_samples);
    // Copies are appended until a window of heard's length starting at any wrapped lag stays
    // inside the buffer; a heard print longer than this one needs several copies.
    while (looped.size() < length + heard.m_samples.size()) {
        looped.insert(looped.end(), m_samples.begin(), m_samples.end());
    }
    const auto wrap = [length](long lag) {
        const auto size = static_cast<long>(length);
        // The double modulo also maps negative lags: with length 100, lag -3 becomes 97.
        return static_cast<std::size_t>(((lag % size) + size) % size);
    };
    for (long lag = first; lag <= last; ++lag) {
        const float* reference = looped.data() + wrap(lag);
        double product = 0.0;
        double energy = 0.0;
        for (std::size_t i = 0; i < heard.m_samples.size(); ++i) {
            product += static_cast<double>(reference[i]) * heard.m_samples[i];
            energy += static_cast<double>(reference[i]) * reference[i];
        }
        // When either side has no energy, the similarity is 0, so silence never counts as a match.
        const double similarity =
            energy > 0.0 && heardEnergy > 0.0 ? product / std::sqrt(energy * heardEnergy) : 0.0;
        // The strict comparison keeps the earliest lag on ties; if no lag correlates positively,
        // the result stays at similarity 0 and offset 0.
        if (similarity > best.similarity) {
            best = {similarity, static_cast<double>(wrap(lag)) / rate};
        }
    }
    return best;
}

} // namespace vocalyte::e2e
