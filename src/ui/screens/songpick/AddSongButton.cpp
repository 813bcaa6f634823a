/*
 * Paints and manages the sidebar's add-song capsule, which shows an idle icon or, while an import
 * runs, an activity indicator. setImporting flips the state, disables clicks, updates the
 * accessible name and starts or stops the frame subscription. The show and hide events start and
 * stop the subscription too, so frames arrive only while the button is visible. Each frame
 * callback repaints only when the leading spoke has changed, and the picture cache is keyed on
 * importing state, shown spoke and focus ring.
 */
#include "ui/screens/songpick/AddSongButton.h"

#include "ui/kit/ActivityIndicator.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"
#include "ui/screens/songpick/SongPickAccessibility.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal iconPoints = 14.0;
QFont addSongButtonTitleFont() {
    return fonts::face(u"Orbitron-Bold", 12.0);
}

} // namespace

AddSongButton::AddSongButton(std::function<void()> action, const AnimationClock& clock, RenderCache& cache,
                             QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_cache(cache)
    , m_clock(clock)
    , m_frames(this, [this] {
        // The indicator moves in steps, so only a new leading spoke is worth a repaint.
        const int lead = ActivityIndicator::leadingSpoke(m_clock.now());
        if (lead != m_shownSpoke) {
            m_shownSpoke = lead;
            update();
        }
    }) {
    // Before anything that makes Qt look up and keep this widget's accessible element.
    SongPickAccessibility::install();
    // The button grows to fill the available width but keeps the height from sizeHint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title());
}

QString AddSongButton::title() const {
    return m_importing ? QStringLiteral("ADDING\u2026") : QStringLiteral("ADD SONG");
}

void AddSongButton::setImporting(bool importing) {
    // Repeated calls with the same state do nothing, so the frame subscription is not restarted.
    if (importing == m_importing) {
        return;
    }
    m_importing = importing;
    setEnabled(!importing);
    setAccessibleName(title());
    // The shown spoke is brought up to date here, so the frame callback compares against the
    // current spoke rather than a stale one.
    m_shownSpoke = ActivityIndicator::leadingSpoke(m_clock.now());
    // A hidden button does not start the frames; showEvent starts them when it appears.
    if (importing && isVisible()) {
        m_frames.start();
    } else {
        m_frames.stop();
    }
    update();
}

QSize AddSongButton::sizeHint() const {
    const QFontMetricsF metrics(addSongButtonTitleFont());
    const qreal content =
        std::max({metrics.height(), symbols::sideFor(iconPoints), qreal(ActivityIndicator::standardSide)});
    // Width is always measured with "ADD SONG", so it stays the same while importing: 40 of
    // padding, the icon, a 10 gap and the text, plus bleed on both sides. Height adds 28 to the
    // tallest of the text, the icon and the indicator.
    return {static_cast<int>(std::ceil(40.0 + symbols::sideFor(iconPoints) + 10.0 +
                                       metrics.horizontalAdvance(QStringLiteral("ADD SONG")))) +
                2 * bleed,
            static_cast<int>(std::ceil(content + 28.0)) + 2 * bleed};
}

QRectF AddSongButton::capsuleRect() const {
    return QRectF(rect()).adjusted(bleed, bleed, -bleed, -bleed);
}

bool AddSongButton::hits(const QPointF& position) const {
    // Only points inside the capsule shape count, not the corners of the bleed area.
    return shapes::capsule(capsuleRect()).contains(position);
}

void AddSongButton::showEvent(QShowEvent* event) {
    if (m_importing) {
        m_shownSpoke = ActivityIndicator::leadingSpoke(m_clock.now());
        m_frames.start();
    }
    ClickableWidget::showEvent(event);
}

void AddSongButton::hideEvent(QHideEvent* event) {
    m_frames.stop();
    ClickableWidget::hideEvent(event);
}

void AddSongButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_picture.draw(
        painter, size(), qHashMulti(0, m_importing, m_shownSpoke, focusring::shows(*this)),
        [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

void AddSongButton::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The outline is inset half a point so the 1-point stroke falls on whole pixels at scale 1.
    const QRectF whole = capsuleRect().adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath capsule = shapes::capsule(whole);
    painter.fillPath(capsule, Color::withOpacity(Qt::white, 0.06));
    painter.strokePath(capsule, QPen(Color::withOpacity(Qt::white, 0.18), 1.0));

    const QFontMetricsF metrics(addSongButtonTitleFont());
    const QString text = title();
    const qreal iconSide = m_importing ? ActivityIndicator::standardSide : symbols::sideFor(iconPoints);
    const qreal contentWidth = iconSide + 10.0 + metrics.horizontalAdvance(text);
    // The icon and the text are centred together as one block: left is the capsule's centre minus
    // half of the icon, gap and text width.
    const qreal left = whole.center().x() - contentWidth / 2.0;
    const QRectF iconBox(left, whole.center().y() - iconSide / 2.0, iconSide, iconSide);
    if (m_importing) {
        ActivityIndicator::paint(painter, iconBox, Qt::white, m_shownSpoke);
    } else {
        symbols::draw(painter, m_cache, u"square.and.arrow.up.fill", iconBox, Qt::white);
    }
    painter.setFont(addSongButtonTitleFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(iconBox.right() + 10.0, whole.top(), contentWidth, whole.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    if (focusring::shows(*this)) {
        focusring::drawAroundCapsule(painter, capsuleRect());
    }
}

} // namespace vocalyte
