#include "platform/files/Resources.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>

namespace vocalyte::files {

Resources::Resources(const QStringList& roots) {
    // Walk the roots from last to first, so that a name in an earlier root overwrites a later one.
    for (auto root = roots.crbegin(); root != roots.crend(); ++root) {
        QDirIterator it(*root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            m_pathsByFileName.insert(file.fileName(), file.absoluteFilePath());
        }
    }
}

QStringList Resources::programRoots() {
    // An installed program uses only its installed resources, so that a missing file shows up as
    // missing instead of being found in a build tree that happens to be there.
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vocalyte/resources");
    if (QFileInfo(installed).isDir()) {
        return {installed};
    }
    return {QStringLiteral(VOCALYTE_BUILD_RESOURCES_DIR), QStringLiteral(VOCALYTE_SOURCE_RESOURCES_DIR)};
}

std::optional<QString> Resources::path(QStringView name, QStringView extension) const {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    const QString fileName =
        extension.isEmpty() ? name.toString() : name.toString() + u'.' + extension.toString();
    const auto found = m_pathsByFileName.constFind(fileName);
    if (found == m_pathsByFileName.cend()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace vocalyte::files
