#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace vocalyte::store {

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

} // namespace vocalyte::store
