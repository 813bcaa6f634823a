/*
 * Gives each new record a freshly created UUID as its identity and passes setter changes on to its
 * owning context.
 */
#include "platform/store/StoredRecord.h"

#include "platform/store/UnitOfWork.h"

namespace vocalyte::store {

StoredRecord::StoredRecord(QObject* parent)
    : QObject(parent)
    , m_persistentId(QUuid::createUuid()) {}

void StoredRecord::markChanged() {
    if (m_context != nullptr) {
        m_context->noteChanged(this);
    }
}

} // namespace vocalyte::store
