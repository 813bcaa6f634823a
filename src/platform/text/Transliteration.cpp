/*
 * Wraps two ICU transforms, one to Latin script and one that drops combining marks. Each is made
 * on the first call of its function and kept in a function-local static for all later calls; when
 * ICU cannot make it, that function answers none on every call.
 */
#include "platform/text/Transliteration.h"

#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace vocalyte::text {

namespace {

std::unique_ptr<icu::Transliterator> makeTransliterator(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> transliterator(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    // A failed status drops the object, so the caller gets null rather than an unusable transform.
    return U_SUCCESS(status) ? std::move(transliterator) : nullptr;
}

std::optional<QString> transform(icu::Transliterator* transliterator, const QString& text) {
    if (!transliterator) {
        return std::nullopt;
    }
    // The UTF-16 code units go into a UnicodeString, which transliterate then rewrites in place.
    icu::UnicodeString buffer(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
    transliterator->transliterate(buffer);
    return QString(reinterpret_cast<const QChar*>(buffer.getBuffer()), buffer.length());
}

} // namespace

std::optional<QString> toLatin(const QString& text) {
    static const std::unique_ptr<icu::Transliterator> anyToLatin = makeTransliterator("Any-Latin");
    return transform(anyToLatin.get(), text);
}

std::optional<QString> strippingDiacritics(const QString& text) {
    static const std::unique_ptr<icu::Transliterator> stripMarks =
        makeTransliterator("NFD; [:Nonspacing Mark:] Remove; NFC");
    return transform(stripMarks.get(), text);
}

} // namespace vocalyte::text
