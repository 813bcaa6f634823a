/*
 * Builds a plain-text QLabel on a translucent background, coloured through its palette's window
 * text.
 */
#include "ui/screens/songpick/TextLabels.h"

#include <QLabel>

namespace vocalyte {

QLabel* makeTextLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent,
                      bool wraps) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setWordWrap(wraps);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // A single-line label ignores its text width in layouts and may be squeezed to zero, leaving
    // the text cut.
    if (!wraps) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        label->setMinimumWidth(0);
    }
    return label;
}

} // namespace vocalyte
