#include "support/HeldWriteLock.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

HeldWriteLock::HeldWriteLock(const QString& path)
    : m_connectionName(QUuid::createUuid().toString()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    // A lock someone else holds is not waited for: the test that wanted it fails at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
}

HeldWriteLock::~HeldWriteLock() {
    release();
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void HeldWriteLock::release() {
    if (m_held) {
        QSqlQuery(QSqlDatabase::database(m_connectionName, false)).exec(QStringLiteral("ROLLBACK"));
        m_held = false;
    }
}
