#include "ui/kit/AvatarImage.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Images.h"
#include "ui/kit/RenderCache.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <memory>

namespace vocalyte {

namespace {

// Room around the emoji's square in its picture: an emoji may reach a little beyond it.
constexpr qreal pictureRoom = 0.25;

void drawEmojiText(QPainter& painter, const QRectF& frame, const QString& emoji) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setFont(fonts::emoji(AvatarImage::emojiSize(emoji, frame.width())));
    painter.setPen(Qt::white);
    painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, emoji);
}

// A colour emoji is a bitmap glyph too large for the painter's glyph cache: drawn as text, its picture is
// decoded and its text shaped on every paint. So each emoji is drawn once into a picture of the device
// pixels it covers and blitted afterwards, with nothing resampled: the picture keeps the fraction of a pixel
// the frame starts at, and is drawn at whole device pixels. Only for a painter that at most moves and
// scales; returns false otherwise.
bool drawEmojiPicture(QPainter& painter, RenderCache& cache, const QRectF& frame, const QString& emoji) {
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() <= 0.0 || device.m22() <= 0.0) {
        return false;
    }
    const QRectF target = device.mapRect(frame);
    const QRect pixels = target
                             .adjusted(-target.width() * pictureRoom, -target.height() * pictureRoom,
                                       target.width() * pictureRoom, target.height() * pictureRoom)
                             .toAlignedRect();
    const QString key = QStringLiteral("%1|%2,%3,%4,%5|%6,%7|%8,%9")
                            .arg(emoji)
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(device.m11())
                            .arg(device.m22())
                            .arg(device.dx() - std::floor(device.dx()))
                            .arg(device.dy() - std::floor(device.dy()));
    const QImage* picture = cache.emoji().object(key);
    if (picture == nullptr) {
        auto drawn = std::make_unique<QImage>(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        drawn->fill(Qt::transparent);
        {
            // The same transform as the painter's, but for the whole pixels the picture starts at.
            QPainter content(drawn.get());
            content.setTransform(device * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
            drawEmojiText(content, frame, emoji);
        }
        picture = drawn.get();
        cache.emoji().insert(key, drawn.release(), static_cast<qsizetype>(picture->sizeInBytes()));
    }
    // Drawn with a world transform that leaves the device transform a move by whole pixels, whatever the
    // painter adds beneath the world transform (the widget's place in its window, the pixel ratio).
    const QTransform world = painter.worldTransform();
    painter.save();
    painter.setWorldTransform(QTransform::fromTranslate(pixels.left(), pixels.top()) * device.inverted() *
                              world);
    painter.drawImage(QPointF(0, 0), *picture);
    painter.restore();
    return true;
}

} // namespace

AvatarImage::AvatarImage(std::optional<Avatar> avatar, qreal size, qreal placeholderOpacity,
                         RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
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

void AvatarImage::paint(QPainter& painter, RenderCache& cache, const QRectF& frame,
                        const std::optional<Avatar>& avatar, qreal placeholderOpacity) {
    painter.save();
    if (avatar) {
        if (!drawEmojiPicture(painter, cache, frame, avatar->emoji)) {
            drawEmojiText(painter, frame, avatar->emoji);
        }
    } else {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setOpacity(painter.opacity() * placeholderOpacity);
        images::drawFit(painter, cache, u"avatar-placeholder", frame);
    }
    painter.restore();
}

void AvatarImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF frame(0, 0, m_size, m_size);
    frame.moveCenter(QRectF(rect()).center());
    paint(painter, m_cache, frame, m_avatar, m_placeholderOpacity);
}

} // namespace vocalyte
