#pragma once

#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vocalyte::store {

class StoredRecord;

/// A schema version "major.minor.patch", as recorded in a store file.
struct SchemaVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;

    /// None unless `text` is three non-negative decimal numbers separated by dots.
    static std::optional<SchemaVersion> fromText(const QString& text);
    QString text() const;

    friend auto operator<=>(const SchemaVersion&, const SchemaVersion&) = default;
};

/// How an attribute's values are kept in the file.
enum class AttributeType { text, boolean, real, bytes };

/// One stored attribute of an entity. Values travel as QVariant: QString for text, bool, double,
/// QByteArray for bytes; a null QVariant is an absent value of an optional attribute.
struct Attribute {
    QString name;
    AttributeType type = AttributeType::text;
    bool isOptional = false;
    /// The default the schema carries for the attribute, if any.
    std::optional<QVariant> schemaDefault{};
};

/// A kind of record: its model class, its attributes in schema order, and the mapping between a
/// model object and its attribute values.
struct Entity {
    QString name;
    const QMetaObject* modelType = nullptr;
    std::vector<Attribute> attributes;
    /// The model's values, one per attribute in schema order.
    std::function<QVariantList(const StoredRecord&)> values;
    /// A new model holding stored values, one per attribute in schema order.
    std::function<std::unique_ptr<StoredRecord>(const QVariantList&)> make;
};

/// What a store file holds: a version and its entities.
struct Schema {
    SchemaVersion version;
    std::vector<Entity> entities;

    /// The entity whose model class is exactly `type`, if any.
    const Entity* entityFor(const QMetaObject& type) const;
};

} // namespace vocalyte::store
