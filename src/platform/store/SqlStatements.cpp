/*
 * Builds the create, select, insert, update and delete SQL for any schema Entity from its
 * attribute list, and converts values between model QVariants and column values. Every statement
 * lists the attributes in declaration order. Insert binds the identity and then the attributes,
 * update binds the attributes and then the identity, and delete binds the identity alone.
 * `selectAll` returns the identity at column 0 and attribute i at column i + 1. Schema defaults
 * are the only values written into SQL text.
 */
#include "platform/store/SqlStatements.h"

#include <QStringList>

namespace vocalyte::store::sql {

namespace {

// Booleans are stored as INTEGER. The return after the switch gives an empty type for a value
// outside the enum.
QString columnType(AttributeType type) {
    switch (type) {
    case AttributeType::text:
        return QStringLiteral("TEXT");
    case AttributeType::boolean:
        return QStringLiteral("INTEGER");
    case AttributeType::real:
        return QStringLiteral("REAL");
    case AttributeType::bytes:
        return QStringLiteral("BLOB");
    }
    return {};
}

QString literal(AttributeType type, const QVariant& value) {
    switch (type) {
    case AttributeType::text: {
        QString text = value.toString();
        return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    case AttributeType::boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case AttributeType::real:
        return QString::number(value.toDouble(), 'g', 17);
    case AttributeType::bytes:
        return QStringLiteral("X'") + QString::fromLatin1(value.toByteArray().toHex()) + u'\'';
    }
    return {};
}

// Shared by select, insert and update, so all three list the columns in the same order.
QStringList quotedColumns(const Entity& entity) {
    QStringList columns;
    for (const Attribute& attribute : entity.attributes) {
        columns << quoted(attribute.name);
    }
    return columns;
}

} // namespace

// Each embedded double quote is doubled: a"b becomes "a""b".
QString quoted(QStringView identifier) {
    QString name = identifier.toString();
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Each attribute column is NOT NULL unless the attribute is optional, and gets a DEFAULT only when
// it has a schema default. An existing table of that name is left as it is.
QString createTable(const Entity& entity) {
    QStringList columns{quoted(identityColumn) + QStringLiteral(" TEXT PRIMARY KEY NOT NULL")};
    for (const Attribute& attribute : entity.attributes) {
        QString column = quoted(attribute.name) + u' ' + columnType(attribute.type);
        if (!attribute.isOptional) {
            column += QStringLiteral(" NOT NULL");
        }
        if (attribute.schemaDefault) {
            column += QStringLiteral(" DEFAULT ") + literal(attribute.type, *attribute.schemaDefault);
        }
        columns << column;
    }
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoted(entity.name), columns.join(u", "));
}

QString selectAll(const Entity& entity) {
    return QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid")
        .arg(quoted(identityColumn), quotedColumns(entity).join(u", "), quoted(entity.name));
}

QString insertRow(const Entity& entity) {
    QStringList placeholders;
    // The loop runs one more time than there are attributes: one placeholder for the identity plus
    // one per attribute, e.g. three attributes give four placeholders.
    for (qsizetype i = 0; i <= static_cast<qsizetype>(entity.attributes.size()); ++i) {
        placeholders << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
        .arg(quoted(entity.name), quoted(identityColumn), quotedColumns(entity).join(u", "),
             placeholders.join(u", "));
}

// Only the identity placeholder comes after the attribute placeholders, in the WHERE.
QString updateRow(const Entity& entity) {
    QStringList assignments;
    for (const QString& column : quotedColumns(entity)) {
        assignments << column + QStringLiteral(" = ?");
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(quoted(entity.name), assignments.join(u", "), quoted(identityColumn));
}

QString deleteRow(const Entity& entity) {
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(entity.name), quoted(identityColumn));
}

// An absent value (invalid or null QVariant) of an optional attribute binds NULL. An absent value
// of a required attribute falls through to conversion: a boolean binds 0, a real 0.0, and text or
// bytes bind empty.
QVariant boundValue(const Attribute& attribute, const QVariant& value) {
    const bool absent = value.isNull() || !value.isValid();
    if (absent && attribute.isOptional) {
        return {};
    }
    switch (attribute.type) {
    case AttributeType::text: {
        const QString text = value.toString();
        return text.isNull() ? QStringLiteral("") : text;
    }
    case AttributeType::boolean:
        return value.toBool() ? 1 : 0;
    case AttributeType::real:
        return value.toDouble();
    case AttributeType::bytes: {
        const QByteArray bytes = value.toByteArray();
        return bytes.isNull() ? QByteArray("") : bytes;
    }
    }
    return {};
}

// NULL maps to a null QVariant for every type, and any non-zero stored integer reads as a true
// boolean.
QVariant readValue(const Attribute& attribute, const QVariant& stored, bool isNull) {
    if (isNull) {
        return {};
    }
    switch (attribute.type) {
    case AttributeType::text:
        return stored.toString();
    case AttributeType::boolean:
        return stored.toLongLong() != 0;
    case AttributeType::real:
        return stored.toDouble();
    case AttributeType::bytes:
        return stored.toByteArray();
    }
    return {};
}

} // namespace vocalyte::store::sql
