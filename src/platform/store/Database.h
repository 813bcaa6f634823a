#pragma once

#include "platform/store/UnitOfWork.h"
#include "platform/store/Schema.h"

#include <QString>

#include <memory>

namespace vocalyte::store {

/// One store file on disk for one schema, and its main context. Main thread only.
class Database {
public:
    /// Opens the store file at `path`, creating it (and its folder) when missing. Fails, leaving
    /// any existing file untouched, when the folder cannot be written, the file is not a store of
    /// this kind, or it was written with a newer schema version; `error` then says why.
    static std::unique_ptr<Database> open(const QString& path, const Schema& schema, QString* error);

    /// The program's store file in its data folder, which this creates when missing.
    static QString defaultStorePath();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    UnitOfWork& mainContext() { return *m_mainContext; }
    const QString& path() const { return m_path; }

private:
    Database(QString path, QString connectionName, const Schema& schema);

    QString m_path;
    QString m_connectionName;
    std::unique_ptr<UnitOfWork> m_mainContext;
};

} // namespace vocalyte::store
