#pragma once

#include <QString>

#include <optional>

namespace vocalyte::text {

/// `text` transliterated to Latin script ("Any-Latin"); none when the transform is unavailable.
/// Main thread only: the transliterators are made once and reused.
std::optional<QString> toLatin(const QString& text);

/// `text` without diacritical marks ("é" becomes "e"); none when the transform is unavailable.
std::optional<QString> strippingDiacritics(const QString& text);

} // namespace vocalyte::text
