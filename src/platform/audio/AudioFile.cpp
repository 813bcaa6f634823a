/*
 * Decodes a whole audio file with FFmpeg into one planar-float PcmBuffer at the file's own sample
 * rate and channel count. AudioFile::read runs a single Decoder, whose decode checks the file,
 * opens the container, picks the best audio stream and opens its codec, then readAll feeds packets
 * to the codec. Each decoded frame is either copied straight into a Collector or passed through a
 * resampler into it. The Collector grows one buffer that is first sized from the container's
 * stated length. Any failure puts one sentence into the caller's error string and gives no file.
 */
#include "platform/audio/AudioFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace vocalyte::audio {

namespace {

// PcmBuffer capacities and lengths are 32-bit, so no decode may hold more frames than this.
constexpr std::uint64_t maximumFrames = std::numeric_limits<std::uint32_t>::max();

// Each deleter lets a unique_ptr release an FFmpeg object through its pointer-to-pointer free
// function.
struct FormatContextDeleter {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ResamplerDeleter {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

/// A RIFF file (WAV) states its own size; one that is shorter than that was cut off. Players would
/// decode up to the cut, since the demuxer trusts the file's real size.
bool riffCutShort(const QString& path, qint64 size) {
    QFile file(path);
    // A file that cannot be opened here is not judged; the later FFmpeg open reports it.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = file.read(12);
    if (header.size() < 12 || !header.startsWith("RIFF")) {
        return false;
    }
    const auto byte = [&](int i) { return static_cast<quint32>(static_cast<unsigned char>(header[i])); };
    // The little-endian size at bytes 4–7 counts everything after the 8-byte "RIFF"+size header,
    // hence the +8 below: a stated 36 needs 44 bytes, so a 40-byte file is cut short.
    const quint32 stated = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
    // 0xFFFFFFFF marks a stream of unknown length.
    return stated != 0xFFFFFFFFU && static_cast<qint64>(stated) + 8 > size;
}

QString ffmpegMessage(int code) {
    // Zero-filled so the text stays terminated whatever av_strerror writes.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

/// Collects decoded frames into one planar buffer, growing it when the container's duration was an
/// underestimate.
class Collector {
public:
    // expectedFrames is the first capacity to allocate and a floor for each later growth.
    Collector(AudioFormat format, std::uint64_t expectedFrames)
        : m_format(format)
        , m_expected(expectedFrames) {}

    // Keeps the buffer when it already holds `frames`. Otherwise the new capacity is the largest
    // of the request, the expected length and 1.5 times the old capacity, capped at maximumFrames.
    // For example, a capacity of 100000 that must hold 100100 with 90000 expected grows to 150000.
    // Only committed frames are copied over, and on failure the old buffer stays.
    bool reserve(std::uint64_t frames) {
        if (m_buffer && m_buffer->frameCapacity() >= frames) {
            return true;
        }
        if (frames > maximumFrames) {
            return false;
        }
        std::uint64_t capacity = std::max<std::uint64_t>(frames, m_expected);
        if (m_buffer) {
            capacity = std::max<std::uint64_t>(capacity, std::uint64_t{m_buffer->frameCapacity()} * 3 / 2);
        }
        capacity = std::min(capacity, maximumFrames);
        auto grown = PcmBuffer::create(m_format, static_cast<std::uint32_t>(capacity));
        if (!grown) {
            return false;
        }
        if (m_buffer) {
            for (int c = 0; c < m_format.channelCount; ++c) {
                std::memcpy(grown->channel(c), m_buffer->channel(c), sizeof(float) * m_frames);
            }
        }
        m_buffer = std::move(grown);
        return true;
    }

    /// Room for `frames` more frames, or nullptr when the file grows too long or memory runs out.
    float* const* appendPointers(std::uint64_t frames) {
        // The total counts committed frames plus the new ones; frames written but not yet
        // committed are not kept across a regrowth.
        if (!reserve(m_frames + frames)) {
            return nullptr;
        }
        // These pointers sit just past the committed frames and last only until the next reserve
        // reallocates, so the caller fills them before asking again.
        for (int c = 0; c < m_format.channelCount; ++c) {
            m_pointers[static_cast<std::size_t>(c)] = m_buffer->channel(c) + m_frames;
        }
        return m_pointers.data();
    }

    // Callers commit only what they actually wrote, which for a conversion can be fewer frames
    // than they asked room for.
    void commit(std::uint64_t frames) { m_frames += frames; }
    std::uint64_t frames() const { return m_frames; }

    // Gives nullptr when nothing was committed. The length is set to the committed count while the
    // capacity may be larger, and the buffer is moved out, leaving the Collector empty.
    std::shared_ptr<PcmBuffer> finish() {
        if (!m_buffer || m_frames == 0) {
            return nullptr;
        }
        m_buffer->setFrameLength(static_cast<std::uint32_t>(m_frames));
        return std::move(m_buffer);
    }

private:
    AudioFormat m_format;
    std::uint64_t m_expected = 0;
    std::uint64_t m_frames = 0;
    std::shared_ptr<PcmBuffer> m_buffer;
    // Sized from m_format, which is declared earlier and therefore initialized first.
    std::vector<float*> m_pointers = std::vector<float*>(static_cast<std::size_t>(m_format.channelCount));
};

// Carries FFmpeg state from one step of a single decode to the next. m_collector points at a
// Collector on decode's stack, so it is valid only inside that call.
class Decoder {
public:
    explicit Decoder(QString* error)
        : m_error(error) {}
    // m_inputLayout is filled by av_channel_layout_copy and may own memory that must be released.
    ~Decoder() { av_channel_layout_uninit(&m_inputLayout); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    std::shared_ptr<PcmBuffer> decode(const QString& path) {
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile()) {
            return fail(QStringLiteral("The audio file %1 does not exist.").arg(path));
        }
        if (info.size() == 0) {
            return fail(QStringLiteral("The audio file %1 is empty.").arg(path));
        }
        // Checked before FFmpeg opens the file, because the demuxer would decode up to the cut
        // without complaint.
        if (riffCutShort(path, info.size())) {
            return fail(QStringLiteral("The audio file %1 ends early; it may be truncated.").arg(path));
        }
        AVFormatContext* rawFormat = nullptr;
        const QByteArray encodedPath = QFile::encodeName(path);
        int status = avformat_open_input(&rawFormat, encodedPath.constData(), nullptr, nullptr);
        if (status < 0) {
            return fail(
                QStringLiteral("The audio file %1 cannot be opened: %2.").arg(path, ffmpegMessage(status)));
        }
        // Owned from here on, so every later failure still closes the container.
        m_format.reset(rawFormat);
        if ((status = avformat_find_stream_info(m_format.get(), nullptr)) < 0) {
            return fail(
                QStringLiteral("The audio file %1 cannot be read: %2.").arg(path, ffmpegMessage(status)));
        }
        const AVCodec* codec = nullptr;
        // Gives the stream index, or a negative value when no audio stream fits, and sets the
        // codec to use.
        m_stream = av_find_best_stream(m_format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (m_stream < 0 || codec == nullptr) {
            return fail(QStringLiteral("The file %1 holds no audio that can be decoded.").arg(path));
        }
        if (!openCodec(codec)) {
            return fail(QStringLiteral("The audio of %1 cannot be decoded.").arg(path));
        }
        // The output format is the codec's own rate and channel count; each frame is later
        // compared against it to choose between copying and conversion.
        const AudioFormat format{static_cast<double>(m_codec->sample_rate), m_codec->ch_layout.nb_channels};
        if (!format.isValid()) {
            return fail(QStringLiteral("The audio of %1 has no sample rate or no channels.").arg(path));
        }
        // Too long a stated length is refused before any memory is spent decoding.
        const std::uint64_t declared = declaredFrames(format.sampleRate);
        if (declared > maximumFrames) {
            return fail(QStringLiteral("The audio file %1 is too long to be loaded.").arg(path));
        }
        // Capacity is the stated length plus 2% plus 4096 frames: a declared 441000 gives 453916,
        // and a file stating no length starts at 4096.
        Collector collector(format, declared + declared / 50 + 4096);
        m_collector = &collector;
        m_output = format;
        // m_failure holds a sentence with a %1 slot set by the storing steps; the path fills it
        // here.
        if (!readAll()) {
            return fail(m_failure.isEmpty() ? QStringLiteral("The audio file %1 is damaged.").arg(path)
                                            : m_failure.arg(path));
        }
        if (collector.frames() == 0) {
            return fail(QStringLiteral("The audio file %1 holds no audio.").arg(path));
        }
        // Catches truncation that the RIFF check cannot see, such as in compressed formats.
        if (endsEarly(collector.frames(), declared)) {
            return fail(QStringLiteral("The audio file %1 ends early; it may be truncated.").arg(path));
        }
        return collector.finish();
    }

private:
    // Returns nullptr so that decode can hand the result straight back to its caller.
    std::shared_ptr<PcmBuffer> fail(const QString& message) {
        if (m_error) {
            *m_error = message;
        }
        return nullptr;
    }

    bool openCodec(const AVCodec* codec) {
        // Stream parameters are copied into a fresh context before it is opened; a thread_count of
        // 0 lets FFmpeg choose the number of threads.
        m_codec.reset(avcodec_alloc_context3(codec));
        if (!m_codec) {
            return false;
        }
        if (avcodec_parameters_to_context(m_codec.get(), m_format->streams[m_stream]->codecpar) < 0) {
            return false;
        }
        m_codec->thread_count = 0;
        return avcodec_open2(m_codec.get(), codec, nullptr) >= 0;
    }

    /// The length the container states, in frames at `rate`; 0 when it states none.
    std::uint64_t declaredFrames(double rate) const {
        // The stream duration in its own time base is preferred; the container duration in
        // AV_TIME_BASE units is the fallback. A duration of 441000 at 1/44100 is 10 s, which is
        // 480000 frames at 48000 Hz, truncated toward zero.
        const AVStream* stream = m_format->streams[m_stream];
        double seconds = 0;
        if (stream->duration > 0 && stream->time_base.den > 0) {
            seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
        } else if (m_format->duration > 0) {
            seconds = static_cast<double>(m_format->duration) / AV_TIME_BASE;
        }
        return seconds > 0 ? static_cast<std::uint64_t>(seconds * rate) : 0;
    }

    /// A file whose container states its length exactly but which decodes to clearly less was cut off.
    bool endsEarly(std::uint64_t decoded, std::uint64_t declared) const {
        // A length estimated from the bitrate is not exact enough to judge by.
        if (declared == 0 || m_format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE) {
            return false;
        }
        // The slack is the larger of 0.1 s of audio and 3% of the stated length. At 44100 Hz with
        // 441000 declared it is 13230, so 420000 decoded frames count as ending early.
        const double slack = std::max(0.1 * m_output.sampleRate, 0.03 * static_cast<double>(declared));
        return static_cast<double>(decoded) + slack < static_cast<double>(declared);
    }

    bool readAll() {
        // Both objects are allocated once and reused for every packet and frame; m_frame borrows
        // the frame only for this call.
        std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
        std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
        if (!packet || !frame) {
            return false;
        }
        m_frame = frame.get();
        for (;;) {
            const int status = av_read_frame(m_format.get(), packet.get());
            if (status == AVERROR_EOF) {
                break;
            }
            if (status < 0) {
                return false;
            }
            // Packets of other streams are dropped without sending; receiveFrames then finds
            // nothing new and returns at once.
            const bool ours = packet->stream_index == m_stream;
            const int sent = ours ? avcodec_send_packet(m_codec.get(), packet.get()) : 0;
            // Released right after sending so that av_read_frame can refill the same packet.
            av_packet_unref(packet.get());
            if (sent == AVERROR_INVALIDDATA) {
                continue; // a damaged packet is skipped, as players do
            }
            // Frames are drained after every packet, so the codec never refuses the next packet
            // for want of a read.
            if (sent < 0 || !receiveFrames()) {
                return false;
            }
        }
        // A null packet tells the codec to give out the frames it still holds; the resampler is
        // then emptied the same way.
        avcodec_send_packet(m_codec.get(), nullptr);
        if (!receiveFrames()) {
            return false;
        }
        return flushResampler();
    }

    bool receiveFrames() {
        for (;;) {
            // EAGAIN, meaning more input is needed, and EOF, meaning fully drained, both end the
            // drain successfully; damaged frames are skipped.
            const int status = avcodec_receive_frame(m_codec.get(), m_frame);
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) {
                return true;
            }
            if (status == AVERROR_INVALIDDATA) {
                continue;
            }
            if (status < 0) {
                return false;
            }
            const bool stored = store(m_frame);
            // Released after storing so that the next receive can reuse m_frame.
            av_frame_unref(m_frame);
            if (!stored) {
                return false;
            }
        }
    }

    bool configureResampler(const AVFrame* frame) {
        // The resampler is kept while the input rate, sample format and layout stay the same.
        const bool same = m_resampler && m_inputRate == frame->sample_rate &&
                          m_inputFormat == frame->format &&
                          av_channel_layout_compare(&m_inputLayout, &frame->ch_layout) == 0;
        if (same) {
            return true;
        }
        // A changed input first flushes the old resampler, so its buffered samples land in order
        // before it is replaced.
        if (m_resampler && !flushResampler()) {
            return false;
        }
        av_channel_layout_uninit(&m_inputLayout);
        if (av_channel_layout_copy(&m_inputLayout, &frame->ch_layout) < 0) {
            return false;
        }
        m_inputRate = frame->sample_rate;
        m_inputFormat = frame->format;
        AVChannelLayout outputLayout;
        av_channel_layout_default(&outputLayout, m_output.channelCount);
        // When the channel counts match, the input layout is kept so that no channels are remixed;
        // otherwise the default layout for the output count is used.
        if (m_inputLayout.nb_channels == m_output.channelCount) {
            av_channel_layout_uninit(&outputLayout);
            av_channel_layout_copy(&outputLayout, &m_inputLayout);
        }
        SwrContext* raw = nullptr;
        const int status = swr_alloc_set_opts2(
            &raw, &outputLayout, AV_SAMPLE_FMT_FLTP, static_cast<int>(m_output.sampleRate), &m_inputLayout,
            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&outputLayout);
        m_resampler.reset(raw);
        if (status < 0 || swr_init(m_resampler.get()) < 0) {
            m_resampler.reset();
            return false;
        }
        return true;
    }

    bool store(const AVFrame* frame) {
        // Frames with no samples add nothing and are accepted.
        if (frame->nb_samples <= 0) {
            return true;
        }
        // Copying is used only while no resampler exists. Once conversion has begun, every later
        // frame goes through it, so samples it still buffers stay ahead of the new ones.
        if (isProcessingFormat(frame)) {
            return copyPlanes(frame);
        }
        if (!configureResampler(frame)) {
            m_failure = QStringLiteral("The audio of %1 cannot be converted.");
            return false;
        }
        return convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    }

    /// Most decoders (AAC, MP3) already give planar float at the file's rate; those frames are copied.
    bool isProcessingFormat(const AVFrame* frame) const {
        return !m_resampler && frame->format == AV_SAMPLE_FMT_FLTP &&
               frame->sample_rate == static_cast<int>(m_output.sampleRate) &&
               frame->ch_layout.nb_channels == m_output.channelCount;
    }

    bool copyPlanes(const AVFrame* frame) {
        const auto frames = static_cast<std::uint64_t>(frame->nb_samples);
        float* const* target = m_collector->appendPointers(frames);
        if (target == nullptr) {
            m_failure = QStringLiteral("The audio file %1 is too long to be loaded.");
            return false;
        }
        for (int c = 0; c < m_output.channelCount; ++c) {
            // One copy per channel plane; isProcessingFormat has already checked that the frame
            // has the same channel count and planar float samples.
            std::memcpy(target[c], frame->extended_data[c], frames * sizeof(float));
        }
        m_collector->commit(frames);
        return true;
    }

    // With no resampler there is nothing to flush; null input drains what it holds.
    bool flushResampler() { return !m_resampler || convert(nullptr, 0); }

    bool convert(const std::uint8_t** input, int inputFrames) {
        for (;;) {
            // swr_get_out_samples bounds the output for this input plus buffered samples, so
            // reserving `room` frames is enough for one swr_convert.
            const int room = swr_get_out_samples(m_resampler.get(), inputFrames);
            if (room < 0) {
                return false;
            }
            if (room == 0) {
                return true;
            }
            float* const* target = m_collector->appendPointers(static_cast<std::uint64_t>(room));
            if (target == nullptr) {
                m_failure = QStringLiteral("The audio file %1 is too long to be loaded.");
                return false;
            }
            const int converted =
                swr_convert(m_resampler.get(), reinterpret_cast<std::uint8_t**>(const_cast<float**>(target)),
                            room, input, inputFrames);
            if (converted < 0) {
                return false;
            }
            m_collector->commit(static_cast<std::uint64_t>(converted));
            // With input, one call takes all of it. When flushing, the loop repeats until no more
            // output comes.
            if (input != nullptr || converted == 0) {
                return true;
            }
        }
    }

    QString* m_error = nullptr;
    QString m_failure;
    std::unique_ptr<AVFormatContext, FormatContextDeleter> m_format;
    std::unique_ptr<AVCodecContext, CodecContextDeleter> m_codec;
    std::unique_ptr<SwrContext, ResamplerDeleter> m_resampler;
    // Zero-initialized so that uninit is harmless before any layout has been copied.
    AVChannelLayout m_inputLayout{};
    int m_inputRate = 0;
    int m_inputFormat = -1;
    int m_stream = -1;
    AVFrame* m_frame = nullptr;
    AudioFormat m_output;
    Collector* m_collector = nullptr;
};

} // namespace

// Private: only read makes one, and always from a non-null buffer.
AudioFile::AudioFile(std::shared_ptr<PcmBuffer> buffer)
    : m_buffer(std::move(buffer)) {}

std::optional<AudioFile> AudioFile::read(const QString& path, QString* error) {
    // The decoder and all its FFmpeg state last only for this call.
    Decoder decoder(error);
    auto buffer = decoder.decode(path);
    if (!buffer) {
        return std::nullopt;
    }
    return AudioFile(std::move(buffer));
}

} // namespace vocalyte::audio
