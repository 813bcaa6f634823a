#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <vector>

// Helpers for looking at store files from outside the store.

QByteArray fileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);

/// Runs `statements` on the file through a connection of its own, closed afterwards.
bool runSql(const QString& path, const QStringList& statements);
/// The first column of the first row of `query` on the file, as text; empty on failure.
QString querySql(const QString& path, const QString& query);

/// While alive, file permissions apply to this process even when it runs as root: it takes the
/// identity of the unprivileged "nobody" user and gives root back at the end.
class WithoutRootPrivileges {
public:
    WithoutRootPrivileges();
    ~WithoutRootPrivileges();
    WithoutRootPrivileges(const WithoutRootPrivileges&) = delete;
    WithoutRootPrivileges& operator=(const WithoutRootPrivileges&) = delete;

    /// False when permissions could not be made to apply (root without the right to drop).
    bool ok() const { return m_ok; }

private:
    std::vector<gid_t> m_groups;
    bool m_wasRoot = false;
    bool m_ok = true;
};
