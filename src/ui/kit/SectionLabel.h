#pragma once

#include <QWidget>

namespace vocalyte {

/// A section heading: `text` in "Orbitron-Bold" at `size`, white at `opacity`.
class SectionLabel : public QWidget {
    Q_OBJECT
public:
    SectionLabel(QString text, qreal size, qreal opacity, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    qreal m_size;
    qreal m_opacity;
};

} // namespace vocalyte
