/*
 * Shows at most one chip naming the current singer, in capitals, pinned near the top-right corner,
 * and builds it again whenever the name changes. The header's height is the top inset plus the
 * chip's height less its glow margin, so that margin overhangs what comes below.
 */
#include "ui/screens/songpick/SingerHeader.h"

#include "ui/kit/SelectingChip.h"

namespace vocalyte {

namespace {

constexpr int topInset = 28;
constexpr int sideInset = 32;

} // namespace

SingerHeader::SingerHeader(RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SingerHeader::setSinger(const std::optional<QString>& displayName) {
    // An equal name, or none again, keeps the chip as it is.
    if (displayName == m_singer) {
        return;
    }
    m_singer = displayName;
    // The old chip is deleted before its replacement; the height depends on the chip, hence
    // updateGeometry.
    delete m_chip;
    m_chip = nullptr;
    if (m_singer) {
        m_chip = new SelectingChip(m_singer->toUpper(), m_cache, this);
        m_chip->show();
    }
    updateGeometry();
    placeChip();
}

int SingerHeader::overhang() const {
    return m_chip ? SelectingChip::margin : 0;
}

QSize SingerHeader::sizeHint() const {
    const int chipHeight = m_chip ? m_chip->sizeHint().height() - SelectingChip::margin : 0;
    return {0, topInset + chipHeight};
}

QSize SingerHeader::minimumSizeHint() const {
    return sizeHint();
}

void SingerHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChip();
}

void SingerHeader::placeChip() {
    if (!m_chip) {
        return;
    }
    const QSize size = m_chip->sizeHint();
    // The capsule sits `topInset` down and `sideInset` in; its glow margin overlaps the insets.
    m_chip->setGeometry(width() - sideInset + SelectingChip::margin - size.width(),
                        topInset - SelectingChip::margin, size.width(), size.height());
}

} // namespace vocalyte
