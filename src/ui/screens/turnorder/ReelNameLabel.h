#pragma once

#include <QWidget>

namespace vocalyte {

/// The name under a reel: "Poppins-Bold" 15, white, on one line within 128 points, shrinking down to
/// 0.6 of its size to fit (and cut short with an ellipsis beyond that). Hidden while the reels spin.
class ReelNameLabel : public QWidget {
    Q_OBJECT
public:
    explicit ReelNameLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    /// While hidden the label shows a single space at opacity 0.
    void setConcealed(bool concealed);
    bool isConcealed() const { return m_concealed; }
    /// The point size the text is drawn at, after shrinking to fit.
    qreal fittedSize() const;

    QSize sizeHint() const override;
    void drawContents(QPainter& painter) const;

    static constexpr qreal labelWidth = 128.0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText() const;

    QString m_text;
    bool m_concealed = false;
};

} // namespace vocalyte
