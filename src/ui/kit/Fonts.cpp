/*
 * Loads the bundled faces once and builds fonts from them or from the system font. `load`
 * registers each face file on its first call and caches the names that failed. `face` calls it
 * first, then maps the face name to a family and weight, falling back to the system font for
 * unknown names. Text styles map to fixed pixel sizes, with headline bold by default.
 */
#include "ui/kit/Fonts.h"

#include <QFontDatabase>
#include <QHash>

#include <cmath>
#include <optional>

namespace vocalyte::fonts {

namespace {

struct FaceSpec {
    QString family;
    QFont::Weight weight;
};

// The font files carry the typographic family and the weight; the face name picks both.
std::optional<FaceSpec> specOf(QStringView name) {
    static const QHash<QString, FaceSpec> specs{
        {QStringLiteral("Orbitron-Regular"), {QStringLiteral("Orbitron"), QFont::Normal}},
        {QStringLiteral("Orbitron-Bold"), {QStringLiteral("Orbitron"), QFont::Bold}},
        {QStringLiteral("Orbitron-Black"), {QStringLiteral("Orbitron"), QFont::Black}},
        {QStringLiteral("Poppins-Medium"), {QStringLiteral("Poppins"), QFont::Medium}},
        {QStringLiteral("Poppins-Bold"), {QStringLiteral("Poppins"), QFont::Bold}},
        {QStringLiteral("Poppins-Black"), {QStringLiteral("Poppins"), QFont::Black}},
    };
    const auto found = specs.constFind(name.toString());
    if (found == specs.cend()) {
        return std::nullopt;
    }
    return *found;
}

const QString& emojiFamily() {
    static const QString family = QStringLiteral("Noto Color Emoji");
    return family;
}

void setSize(QFont& font, qreal size) {
    // Sizes round to whole pixels, with a minimum of 1: 12.5 gives 13, and 0.2 gives 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
}

} // namespace

QStringList load() {
    // The static initialiser runs once, so later calls neither reload faces nor retry failed ones.
    static const QStringList missing = [] {
        QStringList notLoaded;
        for (const char16_t* name : faceNames) {
            const QString path =
                QStringLiteral(":/fonts/") + QString::fromUtf16(name) + QStringLiteral(".ttf");
            if (QFontDatabase::addApplicationFont(path) < 0) {
                notLoaded.append(QString::fromUtf16(name));
            }
        }
        return notLoaded;
    }();
    return missing;
}

QFont face(QStringView name, qreal size) {
    load();
    const auto spec = specOf(name);
    if (!spec) {
        // An unknown name still yields a font of the requested size.
        return system(size);
    }
    QFont font(spec->family);
    font.setWeight(spec->weight);
    setSize(font, size);
    return font;
}

QFont system(qreal size, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(weight);
    setSize(font, size);
    return font;
}

qreal textStyleSize(TextStyle style) {
    switch (style) {
    case TextStyle::body:
    case TextStyle::headline:
        return 13.0;
    case TextStyle::title2:
        return 17.0;
    case TextStyle::title3:
        return 15.0;
    case TextStyle::caption:
        return 10.0;
    }
    // This is reached only for a value outside the enum's listed cases.
    return 13.0;
}

QFont textStyle(TextStyle style, std::optional<QFont::Weight> weight) {
    const QFont::Weight standard = style == TextStyle::headline ? QFont::Bold : QFont::Normal;
    return system(textStyleSize(style), weight.value_or(standard));
}

QFont emoji(qreal size) {
    QFont font = system(size);
    // The emoji family comes first, with the system family behind it for the glyphs it lacks.
    font.setFamilies({emojiFamily(), font.family()});
    return font;
}

} // namespace vocalyte::fonts
