#include "platform/files/TextDecoding.h"

#include <climits>
#include <memory>
#include <unicode/ucnv.h>

namespace vocalyte::files {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The whole of `bytes` through the ICU converter `name`, stopping at the first byte sequence that
// the encoding does not define.
std::optional<QString> convert(const char* name, QByteArrayView bytes) {
    if (bytes.size() >= INT_MAX) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // None of our encodings makes more UTF-16 units than it has bytes.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
                                         static_cast<int32_t>(text.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) {
        return std::nullopt;
    }
    text.truncate(length);
    if (text.contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    return text;
}

// Without a byte-order mark, the zero bytes tell the byte order: the high byte of every character
// below U+0100 is zero, and it comes first in big-endian text.
const char* utf16ByteOrder(QByteArrayView bytes) {
    qsizetype zerosFirst = 0;
    qsizetype zerosSecond = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        zerosFirst += bytes[i] == '\0' ? 1 : 0;
        zerosSecond += bytes[i + 1] == '\0' ? 1 : 0;
    }
    return zerosFirst > zerosSecond ? "UTF-16BE" : "UTF-16LE";
}

std::optional<QString> decodeUtf16(QByteArrayView bytes) {
    if (bytes.startsWith("\xFE\xFF")) {
        return convert("UTF-16BE", bytes.sliced(2));
    }
    if (bytes.startsWith("\xFF\xFE")) {
        return convert("UTF-16LE", bytes.sliced(2));
    }
    if (!bytes.contains('\0')) {
        return std::nullopt;
    }
    return convert(utf16ByteOrder(bytes), bytes);
}

} // namespace

std::optional<QString> decodeText(const QByteArray& bytes) {
    if (auto text = convert("UTF-8", bytes)) {
        return text;
    }
    if (auto text = decodeUtf16(bytes)) {
        return text;
    }
    return convert("windows-1252", bytes);
}

} // namespace vocalyte::files
