/*
 * Keeps a sorted list of one model class's records from a context. The list is loaded once at
 * construction and then kept current through the context's insert, remove and change signals, and
 * each of these emits modelsChanged only when the list is affected.
 */
#include "platform/store/LiveQuery.h"

#include "platform/store/UnitOfWork.h"

#include <algorithm>

namespace vocalyte::store {

LiveQuery::LiveQuery(UnitOfWork& context, const QMetaObject& type, Order order, QObject* parent)
    : QObject(parent)
    , m_type(type)
    , m_order(std::move(order)) {
    if (auto fetched = context.fetchAll(type)) {
        m_models = std::move(*fetched);
        // The stable sort keeps the fetch order among records whose keys compare equal.
        std::stable_sort(
            m_models.begin(), m_models.end(),
            [this](const StoredRecord* a, const StoredRecord* b) { return m_order(*a, *b); });
    }
    connect(&context, &UnitOfWork::modelInserted, this, [this](StoredRecord* model) {
        // An exact metaObject match is required, so an instance of a subclass does not join the
        // list.
        if (model->metaObject() == &m_type) {
            add(model);
            Q_EMIT modelsChanged();
        }
    });
    connect(&context, &UnitOfWork::modelRemoved, this, [this](StoredRecord* model) {
        // std::erase returns how many entries it removed, so removing a model this list never held
        // emits nothing.
        if (std::erase(m_models, model) > 0) {
            Q_EMIT modelsChanged();
        }
    });
    connect(&context, &UnitOfWork::modelChanged, this, [this](StoredRecord* model) {
        if (reposition(model)) {
            Q_EMIT modelsChanged();
        }
    });
}

void LiveQuery::add(StoredRecord* model) {
    // upper_bound places a new model after all equal ones. For example, a key of 2 added to keys
    // [1,2,2,3] lands at index 3.
    const auto at = std::upper_bound(
        m_models.begin(), m_models.end(), model,
        [this](const StoredRecord* a, const StoredRecord* b) { return m_order(*a, *b); });
    m_models.insert(at, model);
}

bool LiveQuery::reposition(StoredRecord* model) {
    const auto found = std::find(m_models.begin(), m_models.end(), model);
    if (found == m_models.end()) {
        return false;
    }
    // A model that still sorts between its neighbours keeps its place, so equal keys do not shuffle.
    const bool afterPrevious = found == m_models.begin() || !m_order(*model, **(found - 1));
    // For example, with keys [1,3,5], changing 3 to 4 keeps its place, but changing it to 6 moves
    // it to the end.
    const bool beforeNext = found + 1 == m_models.end() || !m_order(**(found + 1), *model);
    if (!afterPrevious || !beforeNext) {
        m_models.erase(found);
        add(model);
    }
    // This is true even when the model stays put, because its changed values still alter what the
    // list shows.
    return true;
}

} // namespace vocalyte::store
