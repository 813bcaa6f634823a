#pragma once

#include "platform/store/StoredRecord.h"

#include <QObject>

#include <functional>
#include <vector>

namespace vocalyte::store {

class UnitOfWork;

/// Every record of one entity, kept sorted and current as the context inserts, deletes and changes
/// models (saved or not). Main thread only.
class LiveQuery : public QObject {
    Q_OBJECT
public:
    /// True when `a` sorts before `b`.
    using Order = std::function<bool(const StoredRecord& a, const StoredRecord& b)>;

    /// Fetches the records of `type`'s entity; a failed fetch starts the list empty.
    LiveQuery(UnitOfWork& context, const QMetaObject& type, Order order, QObject* parent = nullptr);

    const std::vector<StoredRecord*>& models() const { return m_models; }

    template <typename T>
    std::vector<T*> modelsAs() const {
        std::vector<T*> typed;
        typed.reserve(m_models.size());
        for (StoredRecord* model : m_models) {
            typed.push_back(static_cast<T*>(model));
        }
        return typed;
    }

Q_SIGNALS:
    /// The list changed: a record joined or left it, or one of its records changed.
    void modelsChanged();

private:
    void add(StoredRecord* model);
    /// Moves a changed model to its sorted place; false when the list does not hold it.
    bool reposition(StoredRecord* model);

    const QMetaObject& m_type;
    Order m_order;
    std::vector<StoredRecord*> m_models;
};

} // namespace vocalyte::store
