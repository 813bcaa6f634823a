/*
 * Reads a bundled song's note list from its melody JSON and renders it as one generated voice.
 * Rests fill the gaps between notes, and each note is sung at its MIDI pitch shifted by centsOff.
 */
#include "rig/MelodySinger.h"

#include "support/GeneratedSignals.h"
#include "support/PipeMicrophone.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vocalyte::e2e {

std::vector<float> singBundledMelody(const QString& songFileName, double centsOff, double untilSeconds) {
    QFile file(QStringLiteral(VOCALYTE_SOURCE_RESOURCES_DIR "/songs/%1.melody.json").arg(songFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // A missing or malformed document yields an empty array, so no notes are sung.
    const QJsonArray melody =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("notes")).toArray();
    std::vector<test::SungNote> sung;
    double now = 0.0;
    for (const QJsonValue& value : melody) {
        const QJsonObject note = value.toObject();
        const double start = note.value(QStringLiteral("start")).toDouble();
        const double duration = note.value(QStringLiteral("duration")).toDouble();
        // Stops at the first note that ends after untilSeconds, even if later notes would fit.
        if (start + duration > untilSeconds) {
            break;
        }
        // The rest keeps song time and sample time aligned; for example, a note ending at 2.0
        // followed by one starting at 2.5 gives 0.5 seconds of silence.
        sung.push_back({0.0, start - now});
        // Dividing by 100 turns cents into semitones; for example, 50 cents on MIDI 69 sings MIDI
        // 69.5.
        sung.push_back({test::midiFrequency(note.value(QStringLiteral("midi")).toDouble() + centsOff / 100.0),
                        duration, 0.3});
        now = start + duration;
    }
    return test::harmonicVoice(sung, testsupport::PipeMicrophone::sampleRate, test::VoiceStyle{});
}

} // namespace vocalyte::e2e
