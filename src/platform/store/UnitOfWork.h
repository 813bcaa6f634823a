#pragma once

#include "platform/store/StoredRecord.h"
#include "platform/store/Schema.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vocalyte::store {

/// The main context of a store: it hands out one model object per stored record, keeps inserted,
/// deleted and changed models until they are saved, and saves them shortly after each change, when
/// the application is about to quit and when it is destroyed. Main thread only.
///
/// The context owns every model it holds. Deleted models stay alive (detached from the store) until
/// the context ends, so pointers that screens or the engine still hold remain valid.
class UnitOfWork : public QObject {
    Q_OBJECT
public:
    /// How long after a change the pending changes are saved on their own.
    static constexpr std::chrono::milliseconds autosaveDelay{300};

    ~UnitOfWork() override;

    /// Takes ownership of a new model and registers it for the next save.
    template <typename T>
    T* insert(std::unique_ptr<T> model) {
        T* raw = model.get();
        insertModel(std::move(model));
        return raw;
    }
    /// Marks a model of this context for deletion at the next save; other models are ignored.
    void remove(StoredRecord* model);

    /// Every record of `T`'s entity: the stored ones in storage order, then those inserted since the
    /// last save; deleted ones left out. A record is always the same object. None when the store
    /// cannot be read, with the reason in `error`.
    template <typename T>
    std::optional<std::vector<T*>> fetchAll(QString* error = nullptr) {
        auto models = fetchAll(T::staticMetaObject, error);
        if (!models) {
            return std::nullopt;
        }
        std::vector<T*> typed;
        typed.reserve(models->size());
        for (StoredRecord* model : *models) {
            typed.push_back(static_cast<T*>(model));
        }
        return typed;
    }
    std::optional<std::vector<StoredRecord*>> fetchAll(const QMetaObject& type, QString* error = nullptr);

    /// True while inserts, deletions or changes wait to be saved.
    bool hasChanges() const;
    /// Writes every pending change in one transaction. On failure nothing is written, the changes
    /// stay pending and the reason is in `error`.
    bool save(QString* error = nullptr);

Q_SIGNALS:
    void modelInserted(vocalyte::store::StoredRecord* model);
    void modelRemoved(vocalyte::store::StoredRecord* model);
    /// A persisted value of a registered model changed.
    void modelChanged(vocalyte::store::StoredRecord* model);
    /// A save wrote the pending changes.
    void didSave();

private:
    friend class Database;
    friend class StoredRecord;

    UnitOfWork(QString connectionName, Schema schema);

    void insertModel(std::unique_ptr<StoredRecord> model);
    void noteChanged(StoredRecord* model);
    void scheduleAutosave();
    const Entity& entityOf(const StoredRecord& model) const;
    bool writePendingChanges(QString* error);

    QString m_connectionName;
    Schema m_schema;
    QHash<QUuid, StoredRecord*> m_registered;
    std::vector<StoredRecord*> m_inserted;
    std::vector<StoredRecord*> m_changed;
    std::vector<StoredRecord*> m_removed;
    QTimer m_autosave;
};

} // namespace vocalyte::store
