#pragma once

#include <QString>
#include <QStringView>

namespace vocalyte::text {

/// True for the characters that names and lyric lines trim: the space separators (Unicode
/// category Zs) and the tab. Line breaks are deliberately not included.
bool isSpaceOrTab(QChar c);

/// `text` without leading and trailing spaces and tabs (see isSpaceOrTab).
QStringView trimmedSpacesAndTabs(QStringView text);

/// True when `text` holds nothing but spaces and tabs.
bool isBlank(QStringView text);

} // namespace vocalyte::text
