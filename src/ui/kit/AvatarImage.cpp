#include "ui/kit/AvatarImage.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Images.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte {

AvatarImage::AvatarImage(std::optional<Avatar> avatar, qreal size, qreal placeholderOpacity, QWidget* parent)
    : QWidget(parent)
    , m_avatar(std::move(avatar))
    , m_size(size)
    , m_placeholderOpacity(placeholderOpacity) {
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_avatar) {
        setAccessibleName(m_avatar->name);
    }
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
}

QSize AvatarImage::sizeHint() const {
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

qreal AvatarImage::emojiSize(const QString& emoji, qreal side) {
    const qreal preferred = side * 0.82;
    const qreal width = QFontMetricsF(fonts::emoji(preferred)).horizontalAdvance(emoji);
    if (width <= side || width <= 0.0) {
        return preferred;
    }
    return std::max(preferred / 2.0, preferred * side / width);
}

void AvatarImage::paint(QPainter& painter, const QRectF& frame, const std::optional<Avatar>& avatar,
                        qreal placeholderOpacity) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    if (avatar) {
        painter.setFont(fonts::emoji(emojiSize(avatar->emoji, frame.width())));
        painter.setPen(Qt::white);
        painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, avatar->emoji);
    } else {
        painter.setOpacity(painter.opacity() * placeholderOpacity);
        images::drawFit(painter, u"avatar-placeholder", frame);
    }
    painter.restore();
}

void AvatarImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF frame(0, 0, m_size, m_size);
    frame.moveCenter(QRectF(rect()).center());
    paint(painter, frame, m_avatar, m_placeholderOpacity);
}

} // namespace vocalyte
