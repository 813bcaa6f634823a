#include "platform/store/PersistentModel.h"

namespace vocalyte::store {

PersistentModel::PersistentModel(QObject* parent)
    : QObject(parent)
    , m_persistentId(QUuid::createUuid()) {}

void PersistentModel::markChanged() {
    // The context records the change and schedules its automatic save.
}

} // namespace vocalyte::store
