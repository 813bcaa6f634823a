/*
 * Builds the schema that maps Note onto the store: version 1.0.0 and one entity named Note with
 * four attributes, plus a pair of functions that turn a Note into a value list and back. Both
 * lists are positional, in the order text, rating, data, pinned, so the attribute list and both
 * lambdas must change together.
 */
#include "Note.h"

using vocalyte::store::AttributeType;

const vocalyte::store::Schema& Note::schema() {
    // A function-local static is built once, on the first call, and every later call returns the
    // same object.
    static const vocalyte::store::Schema noteSchema{
        .version = {1, 0, 0},
        .entities = {{
            .name = QStringLiteral("Note"),
            .modelType = &Note::staticMetaObject,
            .attributes = {{QStringLiteral("text"), AttributeType::text},
                           {QStringLiteral("rating"), AttributeType::real, true},
                           {QStringLiteral("data"), AttributeType::bytes, true},
                           {QStringLiteral("pinned"), AttributeType::boolean, false, QVariant(false)}},
            .values =
                [](const vocalyte::store::StoredRecord& model) {
                    const auto& note = static_cast<const Note&>(model);
                    // An absent optional becomes a null QVariant, which make reads back as
                    // nullopt.
                    return QVariantList{note.text(), note.rating() ? QVariant(*note.rating()) : QVariant(),
                                        note.data() ? QVariant(*note.data()) : QVariant(), note.pinned()};
                },
            .make =
                [](const QVariantList& values) {
                    return std::make_unique<Note>(
                        values[0].toString(),
                        values[1].isNull() ? std::nullopt : std::optional(values[1].toDouble()),
                        values[2].isNull() ? std::nullopt : std::optional(values[2].toByteArray()),
                        values[3].toBool());
                },
        }},
    };
    return noteSchema;
}
