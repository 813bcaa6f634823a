#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vocalyte::fonts {

/// The application's own faces, addressed by these names ("Orbitron-Bold" 12).
inline constexpr const char16_t* faceNames[] = {u"Orbitron-Regular", u"Orbitron-Bold", u"Orbitron-Black",
                                                u"Poppins-Medium",   u"Poppins-Bold",  u"Poppins-Black"};

/// The platform's text styles, at the sizes of a desktop system font.
enum class TextStyle { body, headline, title2, title3, caption };

/// Registers the bundled faces with the font database. Safe to call more than once; the first call
/// does the work. Returns the face names that could not be loaded.
QStringList load();

/// The face `name` at `size` points (1 point is 1 device-independent pixel). An unknown name gives the
/// system font at that size.
QFont face(QStringView name, qreal size);

/// The platform's system font at `size` points and `weight`.
QFont system(qreal size, QFont::Weight weight = QFont::Normal);

/// The system font in a text style; headline is bold unless another weight is given.
QFont textStyle(TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);

/// The size in points of a text style.
qreal textStyleSize(TextStyle style);

/// A font whose first family draws emoji as colour pictures, for avatar faces, at `size` points.
QFont emoji(qreal size);

} // namespace vocalyte::fonts
