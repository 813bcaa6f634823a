/*
 * Tests AudioFile::read against real files that ffmpeg generates into a temporary directory, so
 * ffmpeg must be on the path. Good files in several codecs must decode whole, in their own rate
 * and channel count, at the expected level. A float WAV must decode sample-exact. Each BrokenCase
 * turns a good one-second WAV into a missing, empty, foreign or cut file, and every one must give
 * no file and an error sentence. writeFile and contentsOf are the small byte helpers those makers
 * share.
 */
#include "platform/audio/AudioFile.h"

#include "AudioTestSignals.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace vocalyte::audio {
namespace {

using testing::makeWithFfmpeg;

// One encoded format to check: the file name whose extension picks the container, the ffmpeg codec
// name, and the channel count and sample rate the tone is made with.
struct EncodedCase {
    const char* fileName;
    const char* codec;
    int channels;
    int rate;
    /// Encoders add priming and padding frames; a decoded file may differ from 1 s by this much.
    std::uint32_t lengthSlack;
};

// gtest uses this overload to name a parameter in failure output, so a failing case shows its file
// name instead of raw bytes.
void PrintTo(const EncodedCase& encoded, std::ostream* out) {
    *out << encoded.fileName;
}

class AudioFileEncodedTest : public ::testing::TestWithParam<EncodedCase> {};

TEST_P(AudioFileEncodedTest, DecodesTheWholeFileInItsOwnFormat) {
    const EncodedCase encoded = GetParam();
    QTemporaryDir directory;
    const QString path =
        makeWithFfmpeg(directory, QString::fromLatin1(encoded.fileName),
                       {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("sine=frequency=440:sample_rate=%1:duration=1").arg(encoded.rate),
                        QStringLiteral("-ac"), QString::number(encoded.channels), QStringLiteral("-c:a"),
                        QString::fromLatin1(encoded.codec)});
    // An empty path means ffmpeg could not run or could not write this codec.
    ASSERT_FALSE(path.isEmpty());

    QString error;
    const auto file = AudioFile::read(path, &error);
    ASSERT_TRUE(file.has_value()) << error.toStdString();
    // The decoder keeps the file's own rate and channel count rather than converting to a fixed
    // format.
    EXPECT_EQ(file->processingFormat(), (AudioFormat{static_cast<double>(encoded.rate), encoded.channels}));
    // One second of tone is `rate` frames. The slack absorbs encoder priming and padding: 0 for
    // PCM, 2048 for AAC and 2400 for MP3.
    EXPECT_NEAR(static_cast<double>(file->length()), encoded.rate, encoded.lengthSlack);
    // The buffer's valid frame count must agree with the length the file reports.
    EXPECT_EQ(file->buffer()->frameLength(), file->length());

    // The middle of the file is the tone at ffmpeg's level of 1/8, spread over two channels at -3 dB.
    const double level = encoded.channels == 1 ? 0.125 : 0.125 / std::numbers::sqrt2;
    for (int c = 0; c < encoded.channels; ++c) {
        double peak = 0;
        const float* samples = file->buffer()->channel(c);
        // Only the middle half is searched, so codec start-up and tail frames are skipped. For
        // 44100 frames that is frames 11025 to 33074.
        for (std::uint32_t f = file->length() / 4; f < file->length() * 3 / 4; ++f) {
            peak = std::max(peak, static_cast<double>(std::abs(samples[f])));
        }
        EXPECT_NEAR(peak, level, 0.01) << "channel " << c;
    }
}

// The cases cover 16-bit and float PCM, AAC and MP3, in both mono and stereo, at 22.05, 44.1 and
// 48 kHz.
INSTANTIATE_TEST_SUITE_P(Formats, AudioFileEncodedTest,
                         ::testing::Values(EncodedCase{"tone.wav", "pcm_s16le", 2, 44100, 0},
                                           EncodedCase{"tone-float.wav", "pcm_f32le", 1, 48000, 0},
                                           EncodedCase{"tone.m4a", "aac", 2, 44100, 2048},
                                           EncodedCase{"tone.mp3", "libmp3lame", 2, 44100, 2400},
                                           EncodedCase{"tone-mono.mp3", "libmp3lame", 1, 22050, 2400}));

// 0.1 s at 48000 Hz must give exactly 4800 frames. Each sample must match the ideal sine to within
// 1e-4, which float PCM leaves untouched.
TEST(AudioFileTest, WavSamplesAreExact) {
    QTemporaryDir directory;
    const QString path = makeWithFfmpeg(directory, QStringLiteral("tone.wav"),
                                        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                         QStringLiteral("sine=frequency=1000:sample_rate=48000:duration=0.1"),
                                         QStringLiteral("-c:a"), QStringLiteral("pcm_f32le")});
    const auto file = AudioFile::read(path);
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->length(), 4800U);
    for (std::uint32_t f = 0; f < file->length(); ++f) {
        // ffmpeg's sine starts at phase zero with amplitude 1/8. For example, frame 12 of a 1000
        // Hz tone is 0.125·sin(π/2) = 0.125.
        const double expected = 0.125 * std::sin(2 * std::numbers::pi * 1000 * f / 48000.0);
        ASSERT_NEAR(file->buffer()->channel(0)[f], expected, 1e-4) << "at frame " << f;
    }
}

struct BrokenCase {
    const char* name;
    /// Makes the broken file from a good one-second WAV at `good`, giving the path to read.
    QString (*make)(const QTemporaryDir& directory, const QString& good);
};

void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.name;
}

// Writes `bytes` to `name` inside the directory and gives the file's full path for the case to
// read.
QString writeFile(const QTemporaryDir& directory, const char* name, const QByteArray& bytes) {
    QFile file(directory.filePath(QString::fromLatin1(name)));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class AudioFileBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AudioFileBrokenTest, GivesAnErrorAndNoFile) {
    QTemporaryDir directory;
    const QString good = makeWithFfmpeg(directory, QStringLiteral("good.wav"),
                                        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                         QStringLiteral("sine=frequency=440:sample_rate=44100:duration=1")});
    ASSERT_FALSE(good.isEmpty());
    // Each case builds its own broken file and may ignore `good` when it needs none.
    const QString path = GetParam().make(directory, good);
    QString error;
    EXPECT_FALSE(AudioFile::read(path, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    // Without an error pointer the failure must still be reported as an empty result.
    EXPECT_FALSE(AudioFile::read(path).has_value()) << "the error sentence is optional";
}

// The name generator below makes each instance's test name the case's `name`, such as
// Cases/AudioFileBrokenTest.GivesAnErrorAndNoFile/truncatedMp3.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioFileBrokenTest,
    ::testing::Values(
        BrokenCase{"missing", [](const QTemporaryDir& d,
                                 const QString&) { return d.filePath(QStringLiteral("no.mp3")); }},
        BrokenCase{"directory", [](const QTemporaryDir& d, const QString&) { return d.path(); }},
        BrokenCase{"empty",
                   [](const QTemporaryDir& d, const QString&) { return writeFile(d, "empty.mp3", {}); }},
        BrokenCase{"text",
                   [](const QTemporaryDir& d, const QString&) {
                       return writeFile(d, "notes.mp3",
                                        QByteArray("these are not the sounds you are looking for\n"));
                   }},
        BrokenCase{"headerOnly",
                   [](const QTemporaryDir& d, const QString& good) {
                       // Keeps the first 44 bytes, the size of a canonical WAV header, so the
                       // sample data the header promises is gone.
                       return writeFile(d, "header.wav", contentsOf(good).left(44));
                   }},
        BrokenCase{"truncated",
                   [](const QTemporaryDir& d, const QString& good) {
                       const QByteArray bytes = contentsOf(good);
                       // Half the bytes: the header still declares one second of samples, but only
                       // about half are present.
                       return writeFile(d, "cut.wav", bytes.left(bytes.size() / 2));
                   }},
        BrokenCase{"truncatedM4a",
                   [](const QTemporaryDir& d, const QString& good) {
                       // +faststart moves the index to the front of the file, so cutting the
                       // second half leaves a readable index that points at missing audio.
                       const QString m4a = makeWithFfmpeg(d, QStringLiteral("whole.m4a"),
                                                          {QStringLiteral("-i"), good, QStringLiteral("-c:a"),
                                                           QStringLiteral("aac"), QStringLiteral("-movflags"),
                                                           QStringLiteral("+faststart")});
                       const QByteArray bytes = contentsOf(m4a);
                       return writeFile(d, "cut.m4a", bytes.left(bytes.size() / 2));
                   }},
        BrokenCase{"truncatedMp3",
                   [](const QTemporaryDir& d, const QString& good) {
                       const QString mp3 =
                           makeWithFfmpeg(d, QStringLiteral("whole.mp3"), {QStringLiteral("-i"), good});
                       const QByteArray bytes = contentsOf(mp3);
                       return writeFile(d, "cut.mp3", bytes.left(bytes.size() / 2));
                   }},
        BrokenCase{"garbledM4a",
                   [](const QTemporaryDir& d, const QString&) {
                       // A 32-byte ftyp box whose first four bytes give its size. The explicit
                       // length 32 keeps the embedded zero bytes that a C-string constructor would
                       // stop at.
                       QByteArray bytes("\0\0\0\x20"
                                        "ftypM4A \0\0\0\0M4A mp42isom\0\0\0\0",
                                        32);
                       // 4096 repeated filler bytes follow, which form no valid box, so the type
                       // check passes and decoding must still fail.
                       bytes.append(QByteArray(4096, '\x5a'));
                       return writeFile(d, "garbled.m4a", bytes);
                   }}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace vocalyte::audio
