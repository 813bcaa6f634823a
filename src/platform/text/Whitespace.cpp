/*
 * Trims and tests text by spaces and tabs only, so a line break at either end survives the trim.
 */
#include "platform/text/Whitespace.h"

namespace vocalyte::text {

bool isSpaceOrTab(QChar c) {
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QStringView trimmedSpacesAndTabs(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text[begin])) {
        ++begin;
    }
    while (end > begin && isSpaceOrTab(text[end - 1])) {
        --end;
    }
    // When every character is a space or tab, begin reaches end and the view is empty.
    return text.sliced(begin, end - begin);
}

bool isBlank(QStringView text) {
    return trimmedSpacesAndTabs(text).isEmpty();
}

} // namespace vocalyte::text
