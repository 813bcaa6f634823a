#pragma once

#include "library/SongImporter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vocalyte {

/// What the song picker asks the file picker for.
struct FilePickRequest {
    /// The kinds of file offered, the first being the one selected at first.
    std::vector<SongImporter::ContentType> types;
    /// Several files may be picked together.
    bool allowsMultipleSelection = false;
    /// The picker window's title.
    QString title;
};

/// How the file picker closed: the picked files in pick order (none when the user cancelled), or
/// why it failed.
struct FilePickOutcome {
    QStringList paths;
    std::optional<QString> errorText;
};

/// Lets the user pick files. Main thread only. `present` returns at once; the completion runs
/// exactly once, when the picker closes.
class FilePicker {
public:
    using Completion = std::function<void(const FilePickOutcome&)>;

    virtual ~FilePicker() = default;
    virtual void present(QWidget* parent, const FilePickRequest& request, Completion completion) = 0;
};

/// The desktop's own file dialog: the XDG desktop portal's where one runs (or the desktop's native
/// dialog), Qt's own dialog otherwise.
class DesktopFilePicker : public FilePicker {
public:
    void present(QWidget* parent, const FilePickRequest& request, Completion completion) override;

    /// The dialog's name filters for `types`: one that takes every type, then one per type. Each
    /// pattern is offered in lower and upper case, since some dialogs match case-sensitively.
    static QStringList nameFilters(const std::vector<SongImporter::ContentType>& types);
};

} // namespace vocalyte
