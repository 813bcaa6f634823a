#pragma once

#include <QObject>
#include <QUuid>

namespace vocalyte::store {

class ModelContext;

/// Base of every record kept in the store. A model object stands for one stored record: its
/// identity is `persistentId`, not its field values. Main thread only.
class PersistentModel : public QObject {
    Q_OBJECT
public:
    QUuid persistentId() const { return m_persistentId; }
    /// The context the model was inserted into or fetched from; null before insertion and after
    /// deletion.
    ModelContext* modelContext() const { return m_context; }

protected:
    explicit PersistentModel(QObject* parent = nullptr);
    /// Setters call this after a persisted value changed, so the context saves it.
    void markChanged();

private:
    friend class ModelContext;

    /// Where the model stands with its store.
    enum class State { detached, inserted, stored, changed, removed };

    QUuid m_persistentId;
    ModelContext* m_context = nullptr;
    State m_state = State::detached;
};

} // namespace vocalyte::store
