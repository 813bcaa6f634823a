/*
 * Checks the text helpers: trimming and blankness treat tabs and Unicode space separators as space
 * but line breaks as content, and transliteration leaves Latin text unchanged.
 */
#include "platform/text/Transliteration.h"
#include "platform/text/Whitespace.h"

#include <gtest/gtest.h>

using namespace vocalyte::text;

TEST(WhitespaceTest, TrimsSpaceSeparatorsAndTabsButNotLineBreaks) {
    // Tab, no-break space and ideographic space are all trimmed from both ends, while the inner
    // space stays.
    EXPECT_EQ(trimmedSpacesAndTabs(u"\t\u00A0 a b \u3000"), u"a b");
    EXPECT_EQ(trimmedSpacesAndTabs(u"\na\n"), u"\na\n");
    EXPECT_TRUE(isBlank(u" \t\u2009"));
    // A lone carriage return counts as content, not as blank.
    EXPECT_FALSE(isBlank(u"\r"));
}

TEST(TransliterationTest, ToLatinChangesOnlyNonLatinScripts) {
    const struct {
        QString text;
        bool changes;
    } cases[] = {
        {QStringLiteral("Hello world"), false},
        {QStringLiteral("こんにちは"), true},
        {QStringLiteral("Привет"), true},
        {QString(), false},
    };
    for (const auto& c : cases) {
        const auto latin = toLatin(c.text);
        ASSERT_TRUE(latin.has_value());
        EXPECT_EQ(*latin != c.text, c.changes) << c.text.toStdString();
    }
    EXPECT_EQ(toLatin(QStringLiteral("Привет")), QStringLiteral("Privet"));
}

TEST(TransliterationTest, StripsDiacritics) {
    EXPECT_EQ(strippingDiacritics(QStringLiteral("Café déjà vu")), QStringLiteral("Cafe deja vu"));
}
