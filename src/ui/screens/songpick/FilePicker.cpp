/*
 * Builds name filters from importer content types and shows a QFileDialog without blocking. When
 * the dialog finishes, its selection is turned into local paths or an error and handed to the
 * completion. The dialog deletes itself on close.
 */
#include "ui/screens/songpick/FilePicker.h"

#include <QFileDialog>
#include <QHash>
#include <QUrl>

namespace vocalyte {

namespace {

// Unknown type names are shown as they are.
QString typeLabel(const QString& name) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("audio"), QStringLiteral("Audio")},
        {QStringLiteral("mp3"), QStringLiteral("MP3 audio")},
        {QStringLiteral("mpeg4Audio"), QStringLiteral("MPEG-4 audio")},
        {QStringLiteral("wav"), QStringLiteral("WAV audio")},
        {QStringLiteral("aiff"), QStringLiteral("AIFF audio")},
        {QStringLiteral("lrc"), QStringLiteral("Timed lyrics")},
    };
    return labels.value(name, name);
}

// Each pattern is offered in both cases, so "*.mp3" yields "*.mp3" and "*.MP3". Repeats are
// dropped, such as a pattern listed under two types.
QStringList bothCases(const QStringList& patterns) {
    QStringList all;
    for (const QString& pattern : patterns) {
        all.append(pattern.toLower());
        all.append(pattern.toUpper());
    }
    all.removeDuplicates();
    return all;
}

// For example, "MP3 audio" with {"*.mp3"} gives "MP3 audio (*.mp3 *.MP3)".
QString filter(const QString& label, const QStringList& patterns) {
    return label + QStringLiteral(" (") + bothCases(patterns).join(u' ') + u')';
}

} // namespace

QStringList DesktopFilePicker::nameFilters(const std::vector<SongImporter::ContentType>& types) {
    QStringList filters;
    // The combined filter is added only for two or more types; it comes first, so it is the one
    // selected at first.
    if (types.size() > 1) {
        QStringList everything;
        for (const SongImporter::ContentType& type : types) {
            everything += type.patterns;
        }
        filters.append(filter(QStringLiteral("Songs and lyrics"), everything));
    }
    for (const SongImporter::ContentType& type : types) {
        filters.append(filter(typeLabel(type.name), type.patterns));
    }
    return filters;
}

void DesktopFilePicker::present(QWidget* parent, const FilePickRequest& request, Completion completion) {
    auto* dialog = new QFileDialog(parent, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(request.allowsMultipleSelection ? QFileDialog::ExistingFiles
                                                        : QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The patterns stay in the filter strings but are hidden from the labels the user sees.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(nameFilters(request.types));
    QObject::connect(
        dialog, &QFileDialog::finished, dialog, [dialog, completion = std::move(completion)](int result) {
            FilePickOutcome outcome;
            // A rejected dialog reports no paths and no error, which is how a cancel looks.
            if (result == QDialog::Accepted) {
                for (const QUrl& url : dialog->selectedUrls()) {
                    // One non-local URL fails the whole pick: paths picked so far are dropped and
                    // only the error is reported.
                    if (!url.isLocalFile()) {
                        outcome.paths.clear();
                        outcome.errorText =
                            QStringLiteral("%1 is not a file on this computer.").arg(url.toDisplayString());
                        break;
                    }
                    outcome.paths.append(url.toLocalFile());
                }
            }
            completion(outcome);
        });
    // open() shows the dialog modally and returns at once.
    dialog->open();
}

} // namespace vocalyte
