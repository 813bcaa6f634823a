/*
 * Loads a private null sink and pipe source into the running sound server through pactl, and
 * unloads them again when destroyed. Names carry the process id, so two test processes get
 * different devices.
 */
#include "support/PrivatePulseDevices.h"

#include <QCoreApplication>
#include <QProcess>

namespace vocalyte::testsupport {

PrivatePulseDevices::PrivatePulseDevices(const QString& name)
    : m_speaker(QStringLiteral("vocalyte_%1_speaker_%2").arg(name).arg(QCoreApplication::applicationPid()))
    , m_microphone(
          QStringLiteral("vocalyte_%1_microphone_%2").arg(name).arg(QCoreApplication::applicationPid())) {}

bool PrivatePulseDevices::load() {
    // Loading needs the pipe variable set and a valid folder, and happens once: a second call
    // finds modules already loaded.
    if (qEnvironmentVariableIsEmpty("VOCALYTE_TEST_MIC_PIPE") || !m_folder.isValid() || !m_modules.empty()) {
        return false;
    }
    return loadModule({QStringLiteral("module-null-sink"), QStringLiteral("sink_name=") + m_speaker,
                       QStringLiteral("rate=48000"), QStringLiteral("channels=2")}) &&
           loadModule({QStringLiteral("module-pipe-source"), QStringLiteral("source_name=") + m_microphone,
                       QStringLiteral("file=") + microphonePipe(), QStringLiteral("format=s16le"),
                       QStringLiteral("rate=48000"), QStringLiteral("channels=1")});
}

PrivatePulseDevices::~PrivatePulseDevices() {
    for (auto module = m_modules.rbegin(); module != m_modules.rend(); ++module) {
        // Unloaded newest first, and only modules whose load succeeded.
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), *module});
    }
}

bool PrivatePulseDevices::loadModule(const QStringList& arguments) {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), QStringList{QStringLiteral("load-module")} + arguments);
    // Waits up to 10 s; a timeout or nonzero exit leaves nothing recorded.
    if (!pactl.waitForFinished(10000) || pactl.exitStatus() != QProcess::NormalExit ||
        pactl.exitCode() != 0) {
        return false;
    }
    // pactl prints the new module's index, which unload-module later takes.
    m_modules.push_back(QString::fromUtf8(pactl.readAllStandardOutput()).trimmed());
    return true;
}

} // namespace vocalyte::testsupport
