/*
 * Shows a capsule picture with reels, name labels and place badges laid over it. `addSlot`
 * reparents each slot's three pieces and reruns placement, which also runs on every resize. Each
 * slot's pieces are centred on one vertical line at a fraction of the picture's width, at fixed
 * fractions of its height. Only the picture is painted here; the children paint themselves above
 * it.
 */
#include "ui/screens/turnorder/ReelCapsule.h"

#include "ui/kit/Images.h"
#include "ui/screens/turnorder/NumberBadge.h"
#include "ui/screens/turnorder/ReelNameLabel.h"
#include "ui/screens/turnorder/SlotReelView.h"

#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {
constexpr qreal reelWidth = 128.0;
} // namespace

ReelCapsule::ReelCapsule(QString imageName, double aspectRatio, std::vector<double> reelCenters,
                         RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_imageName(std::move(imageName))
    , m_aspectRatio(aspectRatio)
    , m_reelCenters(std::move(reelCenters)) {
    setAttribute(Qt::WA_TranslucentBackground);
}

// Pieces are reparented in the order reel, name, badge, so a later one stacks above an earlier
// one.
void ReelCapsule::addSlot(SlotReelView* reel, ReelNameLabel* name, NumberBadge* badge) {
    for (QWidget* piece :
         {static_cast<QWidget*>(reel), static_cast<QWidget*>(name), static_cast<QWidget*>(badge)}) {
        piece->setParent(this);
        piece->show();
    }
    m_slots.push_back({reel, name, badge});
    placeSlots();
}

QRectF ReelCapsule::capsuleFrame() const {
    // The picture sits `bleed` in from the top left at its aspect ratio; e.g. a ratio of 2 gives
    // 600 × 300 at (20, 20).
    return {static_cast<qreal>(bleed), static_cast<qreal>(bleed), capsuleDisplayHeight * m_aspectRatio,
            capsuleDisplayHeight};
}

QSize ReelCapsule::sizeHint() const {
    return QSizeF(capsuleDisplayHeight * m_aspectRatio + 2 * bleed, capsuleDisplayHeight + 2 * bleed)
        .toSize();
}

void ReelCapsule::resizeEvent(QResizeEvent* event) {
    placeSlots();
    QWidget::resizeEvent(event);
}

void ReelCapsule::placeSlots() {
    const QRectF frame = capsuleFrame();
    auto placeCentred = [](QWidget* piece, QSizeF size, QPointF centre) {
        QRectF box(QPointF(0, 0), size);
        box.moveCenter(centre);
        piece->setGeometry(box.toRect());
    };
    // Slots beyond the listed centres stay where they are, and centres without a slot go unused.
    for (size_t i = 0; i < m_slots.size() && i < m_reelCenters.size(); ++i) {
        // With a 600-wide frame, a centre of 0.25 gives x = 20 + 150 = 170.
        const qreal x = frame.left() + m_reelCenters[i] * frame.width();
        const Slot& slot = m_slots[i];
        // The reel is half the capsule's height; at 300 high it is 150 tall, centred at y = 20 +
        // 126 = 146.
        placeCentred(slot.reel, QSizeF(reelWidth, 0.5 * frame.height()),
                     QPointF(x, frame.top() + avatarY * frame.height()));
        placeCentred(slot.name, QSizeF(reelWidth, slot.name->sizeHint().height()),
                     QPointF(x, frame.top() + nameY * frame.height()));
        // The badge centres at 5 % of the height, y = 35; a 62-point badge then reaches up to y =
        // 4, inside the 20-point bleed.
        placeCentred(slot.badge, slot.badge->sizeHint(), QPointF(x, frame.top() + badgeY * frame.height()));
    }
}

void ReelCapsule::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    images::draw(painter, m_cache, m_imageName, capsuleFrame());
}

void ReelCapsule::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawContents(painter);
}

} // namespace vocalyte
