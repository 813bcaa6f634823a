/*
 * Parses and formats "major.minor.patch" schema version text. Leading zeros are accepted, so
 * "01.2.3" reads as 1.2.3 and formats back as "1.2.3".
 */
#include "platform/store/SchemaVersion.h"

#include <QStringList>

#include <algorithm>

namespace vocalyte::store {

std::optional<SchemaVersion> SchemaVersion::fromText(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts[i];
        // The digit check rejects text that toInt would accept, such as "+1", " 1" or "-0". The ok
        // flag then rejects digit runs too large for int, such as "99999999999".
        const bool digitsOnly = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
        bool ok = false;
        numbers[i] = part.toInt(&ok);
        if (!digitsOnly || !ok) {
            return std::nullopt;
        }
    }
    return SchemaVersion{numbers[0], numbers[1], numbers[2]};
}

QString SchemaVersion::text() const {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

} // namespace vocalyte::store
