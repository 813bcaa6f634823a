/*
 * Gives each model a fresh random identity and passes change notices to its context while attached
 * to one.
 */
#include "platform/store/PersistentModel.h"

#include "platform/store/ModelContext.h"

namespace vocalyte::store {

PersistentModel::PersistentModel(QObject* parent)
    : QObject(parent)
    , m_persistentId(QUuid::createUuid()) {}

void PersistentModel::markChanged() {
    if (m_context != nullptr) {
        m_context->noteChanged(this);
    }
}

} // namespace vocalyte::store
