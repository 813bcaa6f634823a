#pragma once

#include <QFileInfo>
#include <QString>

#include <vector>

namespace vocalyte::store {

/// Why a store cannot be opened at `file`, found without touching the file; empty when it can be
/// tried. Creates the folder when it is missing. A file that exists must be readable and writable
/// and be an SQLite database or empty (which SQLite treats as a new database).
QString locationProblem(const QFileInfo& file);

/// The files that opening a database at a path may create: the database and its two journal files,
/// at the path and where a link at the path leads. Taken before the attempt, it knows which of them
/// were already there, so that a failed attempt removes only what it created. Links are not
/// followed when judging that: a link that points nowhere was there before.
class FilesBeforeOpening {
public:
    explicit FilesBeforeOpening(const QString& path);

    /// Removes every file of the attempt that was not there before.
    void removeCreated() const;

private:
    std::vector<QString> m_absent;
};

} // namespace vocalyte::store
