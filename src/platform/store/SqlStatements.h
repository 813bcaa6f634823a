#pragma once

#include "platform/store/Schema.h"

#include <QString>
#include <QVariant>

namespace vocalyte::store::sql {

// The statements the store runs for an entity. Names come from the schema in code, never from
// outside input; values are always bound.

/// The name of the column that holds each record's persistent identity.
inline constexpr QStringView identityColumn = u"persistentId";

QString quoted(QStringView identifier);
QString createTable(const Entity& entity);
QString selectAll(const Entity& entity);
QString insertRow(const Entity& entity);
QString updateRow(const Entity& entity);
QString deleteRow(const Entity& entity);

/// A model's value as bound for its column: absent optionals as NULL, and a null text or bytes
/// of a required attribute as empty rather than NULL.
QVariant boundValue(const Attribute& attribute, const QVariant& value);
/// A column's stored value as the attribute's type; a null QVariant for NULL.
QVariant readValue(const Attribute& attribute, const QVariant& stored, bool isNull);

} // namespace vocalyte::store::sql
