#pragma once

#include <QObject>
#include <QUuid>

namespace vocalyte::store {

class UnitOfWork;

/// Base of every record kept in the store. A model object stands for one stored record: its
/// identity is `persistentId`, not its field values. Main thread only.
class StoredRecord : public QObject {
    Q_OBJECT
public:
    QUuid persistentId() const { return m_persistentId; }
    /// The context the model was inserted into or fetched from; null before insertion and after
    /// deletion.
    UnitOfWork* modelContext() const { return m_context; }

protected:
    explicit StoredRecord(QObject* parent = nullptr);
    /// Setters call this after a persisted value changed, so the context saves it.
    void markChanged();

private:
    friend class UnitOfWork;

    /// Where the model stands with its store.
    enum class State { detached, inserted, stored, changed, removed };

    QUuid m_persistentId;
    UnitOfWork* m_context = nullptr;
    State m_state = State::detached;
};

} // namespace vocalyte::store
