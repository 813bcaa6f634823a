#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace vocalyte::files {

/// The program's resources, looked up by base name and extension wherever they sit below the
/// resource folders (as an application bundle flattens its contents).
class Resources {
public:
    /// Searches `roots` in order; the first root holding a name wins.
    explicit Resources(const QStringList& roots);

    /// Where the program's resources are: the installed ones beside the program when it is installed,
    /// otherwise those the build made, then the committed ones.
    static QStringList programRoots();

    /// The absolute path of the resource `name`.`extension`, if there is one.
    std::optional<QString> path(QStringView name, QStringView extension) const;

private:
    QHash<QString, QString> m_pathsByFileName;
};

} // namespace vocalyte::files
