/*
 * Reads and writes whole files, runs SQLite statements through a uniquely named Qt connection that
 * exists only for the one call, and provides a guard that switches a root process to a fixed
 * unprivileged user and group while it lives, restoring root and its groups afterwards.
 */
#include "support/StoreFiles.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <cstdlib>
#include <grp.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uid_t nobody = 65534;

// A unique connection name per call keeps connections apart. The database handle lives in an inner
// scope so that it is gone before removeDatabase. A failed open returns the value-initialized
// result, that is false or an empty string.
template <typename Work>
auto withConnection(const QString& path, Work work) {
    const QString name = QUuid::createUuid().toString();
    decltype(work(std::declval<QSqlDatabase&>())) result{};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            result = work(db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that cannot be opened is silently left unwritten.
void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

// Stops at the first failing statement; the statements before it stay applied.
bool runSql(const QString& path, const QStringList& statements) {
    return withConnection(path, [&](QSqlDatabase& db) {
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                return false;
            }
        }
        return true;
    });
}

QString querySql(const QString& path, const QString& statement) {
    return withConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(statement) || !query.next()) {
            return QString();
        }
        return query.value(0).toString();
    });
}

// Saves the supplementary groups, clears them, and drops the group ids before the user ids, since
// once the user ids are dropped the group ids could no longer be changed.
WithoutRootPrivileges::WithoutRootPrivileges()
    : m_wasRoot(geteuid() == 0) {
    if (!m_wasRoot) {
        return;
    }
    m_groups.resize(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    getgroups(static_cast<int>(m_groups.size()), m_groups.data());
    // Keep root as the saved identity so that the destructor can return to it.
    m_ok =
        setgroups(0, nullptr) == 0 && setresgid(nobody, nobody, 0) == 0 && setresuid(nobody, nobody, 0) == 0;
}

// Restores the user ids first, because regaining root is what allows the group ids and
// supplementary groups to be set again.
WithoutRootPrivileges::~WithoutRootPrivileges() {
    if (m_wasRoot) {
        // The remaining tests of this process would run with the wrong identity otherwise.
        if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0 ||
            setgroups(m_groups.size(), m_groups.data()) != 0) {
            std::abort();
        }
    }
}
