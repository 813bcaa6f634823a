#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace vocalyte {

/// A label that shows `text` exactly as given (never as markup) in `font` and `color`, on the
/// widget behind it. Long texts wrap when `wraps` is set, else they are cut to the width.
QLabel* makeTextLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr,
                      bool wraps = false);

} // namespace vocalyte
