#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace vocalyte {

/// One line of text with two accent glows behind it, radius 4 and then 8. The widget keeps
/// `margin` around the text for the glows; add it to layouts through `OverhangItem`.
class GlowText : public QWidget {
    Q_OBJECT
public:
    GlowText(QString text, QFont font, QColor color, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int margin = 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
};

} // namespace vocalyte
