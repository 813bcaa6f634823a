/*
 * Animates one reel of players: a vertical strip of avatar pictures that scrolls on an ease-out
 * curve for a set duration and comes to rest on the target player. `spin` builds the strip from
 * the current item, random fillers and the target, starts frame callbacks and schedules a timed
 * finish. Whichever of the frame check and the timer sees the deadline first calls `finish`, which
 * collapses the strip to the target and reports completion. Each avatar is drawn once per pixel
 * ratio into a cache, and the whole strip goes into a layer that is faded at both ends and redrawn
 * only when its hash changes.
 */
#include "ui/screens/turnorder/SlotReelView.h"

#include "ui/kit/Animations.h"
#include "ui/kit/AvatarImage.h"
#include "ui/kit/BandedDrawing.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal avatarSize = 82.0;
constexpr qreal placeholderSize = 52.0;
constexpr qreal largestScale = 1.15;
constexpr qreal pictureRoom = 0.25;

} // namespace

SlotReelView::SlotReelView(int position, std::vector<Player> players,
                           std::function<qint64()> targetPlayerIndex, double spinDuration,
                           std::function<void()> onFinished, const AnimationClock& clock, RenderCache& cache,
                           QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_position(position)
    , m_players(std::move(players))
    , m_targetPlayerIndex(std::move(targetPlayerIndex))
    , m_spinDuration(spinDuration)
    , m_onFinished(std::move(onFinished))
    , m_clock(clock)
    , m_frames(this, [this] { advance(); }) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A new reel shows the target player at rest, or the first player when the target index is out
    // of range.
    resetReel();
}

void SlotReelView::setPlayers(std::vector<Player> players) {
    m_players = std::move(players);
    update();
}

void SlotReelView::setSpinning(bool spinning) {
    // Only a switch to spinning is acted on; switching back to false stops nothing that is already
    // running.
    if (spinning == m_spinning) {
        return;
    }
    m_spinning = spinning;
    if (spinning) {
        spin();
    }
}

std::optional<Player> SlotReelView::playerAt(qint64 index) const {
    // Any index out of range, negative ones included, gives no player.
    if (index >= 0 && index < static_cast<qint64>(m_players.size())) {
        return m_players[static_cast<size_t>(index)];
    }
    return std::nullopt;
}

void SlotReelView::resetReel() {
    m_reelItems.clear();
    if (const auto target = playerAt(m_targetPlayerIndex())) {
        m_reelItems.push_back(*target);
    } else if (!m_players.empty()) {
        m_reelItems.push_back(m_players.front());
    }
    m_scroll.reset();
    update();
}

int SlotReelView::fillerCount(double spinDuration) {
    // Twelve fillers per second of spin, truncated: 2.5 seconds gives 30.
    return static_cast<int>(12.0 * spinDuration);
}

bool SlotReelView::spin() {
    if (m_players.empty()) {
        return false;
    }
    const qint64 target = m_targetPlayerIndex();
    std::vector<Player> strip;
    // The strip starts with the item already on show, so the spin begins from it without a jump.
    strip.push_back(m_reelItems.empty() ? m_players.front() : m_reelItems.front());
    const int fillers = fillerCount(m_spinDuration);
    auto* random = QRandomGenerator::global();
    // Fillers are drawn uniformly with repetition, so the target may also appear among them.
    for (int i = 0; i < fillers; ++i) {
        strip.push_back(
            m_players[static_cast<size_t>(random->bounded(static_cast<quint32>(m_players.size())))]);
    }
    // With a target out of range, the strip simply ends on the last random filler.
    if (const auto targetPlayer = playerAt(target)) {
        strip.push_back(*targetPlayer);
    }
    m_reelItems = std::move(strip);
    const double now = m_clock.now();
    // The scroll distance brings the last item onto the centre line: 30 fillers plus the first
    // item and the target give 32 items and 31 item heights.
    m_scroll = Scroll{now, static_cast<qreal>(m_reelItems.size() - 1) * itemHeight};
    m_finish = Finish{now + m_spinDuration, target};
    // Each spin gets a new run number, so a timer left by an earlier or abandoned spin finds a
    // different number and does nothing.
    const quint64 run = ++m_spinRun;
    m_clock.callAfter(m_spinDuration, this, [this, run] {
        if (run == m_spinRun && m_finish) {
            finish(m_finish->target);
            m_frames.stop();
            update();
        }
    });
    m_frames.start();
    update();
    return true;
}

void SlotReelView::advance() {
    // Frame path: once the deadline has passed, finish here without waiting for the timer.
    if (m_finish && m_clock.now() >= m_finish->at) {
        finish(m_finish->target);
    }
    if (!m_finish) {
        m_frames.stop();
    }
    update();
}

void SlotReelView::finish(qint64 target) {
    // Cleared first, so whichever path runs second finds nothing left to finish.
    m_finish.reset();
    // With a valid target the strip shrinks to that one item with no scroll; otherwise the strip
    // and its scroll stay as they were.
    if (const auto targetPlayer = playerAt(target)) {
        m_reelItems = {*targetPlayer};
        m_scroll.reset();
    }
    if (m_onFinished) {
        m_onFinished();
    }
}

void SlotReelView::abandonSpin() {
    // Pending timers are disowned and frames stop; the strip is left wherever it was.
    ++m_spinRun;
    m_finish.reset();
    m_spinning = false;
    m_frames.stop();
}

qreal SlotReelView::centreOffset() const {
    // The top offset at which one item sits vertically centred in the view.
    return (height() - itemHeight) / 2.0;
}

qreal SlotReelView::relativeOffset() const {
    if (!m_scroll) {
        return 0.0;
    }
    // Progress runs from 0 to 1 over the spin and stays at 1 afterwards, where the offset equals
    // minus the whole distance.
    const double progress = std::clamp((m_clock.now() - m_scroll->start) / m_spinDuration, 0.0, 1.0);
    return -m_scroll->distance * ease(Curve::easeOut, progress);
}

qreal SlotReelView::scrollOffset() const {
    return centreOffset() + relativeOffset();
}

std::pair<qreal, qreal> SlotReelView::itemLook(qreal distance) {
    // Distance is in item heights from the centre: 0 gives scale 1.15 and opacity 1, 0.5 gives
    // 0.925 and 0.7, and 1 or more gives 0.7 and 0.4.
    const qreal d = std::min<qreal>(1.0, std::abs(distance));
    return {1.15 - 0.45 * d, 1.0 - 0.6 * d};
}

const QImage& SlotReelView::itemPicture(const std::optional<Avatar>& avatar, qreal ratio) const {
    // Drawn once at the largest scale an item reaches, then only scaled down while the strip moves.
    const qreal side = (avatar ? avatarSize : placeholderSize) * largestScale;
    // Keyed by avatar id, with -1 for the placeholder, and by pixel ratio, so each screen density
    // keeps its own pictures.
    const QString key = QStringLiteral("%1@%2").arg(avatar ? avatar->id : -1).arg(ratio);
    const auto found = m_pictures.constFind(key);
    if (found != m_pictures.cend()) {
        return *found;
    }
    // An emoji may reach a little beyond its square; the picture keeps room around it.
    const qreal room = side * pictureRoom;
    // An avatar is 82 × 1.15 = 94.3 with 23.575 of room on each side, 141.45 in all; at ratio 2
    // that is 283 pixels.
    const int pixels = static_cast<int>(std::ceil((side + 2 * room) * ratio));
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        AvatarImage::paint(painter, m_cache, QRectF(room, room, side, side), avatar, avatar ? 0.4 : 0.3);
    }
    return *m_pictures.insert(key, picture);
}

void SlotReelView::paintStrip(QPainter& painter, qreal ratio) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const qreal offset = scrollOffset();
    const qreal centre = centreOffset();
    for (size_t k = 0; k < m_reelItems.size(); ++k) {
        const qreal top = offset + static_cast<qreal>(k) * itemHeight;
        // Items wholly above or below the view are skipped.
        if (top + itemHeight <= 0.0 || top >= height()) {
            continue;
        }
        const QRectF frame(0, top, width(), itemHeight);
        const auto [scale, opacity] = itemLook((top - centre) / itemHeight);
        const std::optional<Avatar>& avatar = m_reelItems[k].avatar;
        // The drawn size includes the same room fraction as the cached picture, so the avatar
        // itself appears at the item's scale.
        const qreal side = (avatar ? avatarSize : placeholderSize) * scale * (1.0 + 2 * pictureRoom);
        QRectF picture(0, 0, side, side);
        picture.moveCenter(frame.center());
        painter.setOpacity(opacity);
        painter.drawImage(picture, itemPicture(avatar, ratio));
    }
    painter.setOpacity(1.0);
}

std::size_t SlotReelView::stripLook() const {
    // The offset changes on every frame of a spin, so a moving strip never reuses its layer; a
    // strip at rest keeps the same hash.
    std::size_t look = qHash(scrollOffset());
    for (const Player& item : m_reelItems) {
        look = qHashMulti(look, item.avatar ? item.avatar->id : -1);
    }
    return look;
}

void SlotReelView::drawContents(QPainter& painter) {
    // The strip is drawn into a layer at the device's pixel ratio, then faded at both ends; a reel at
    // rest keeps its layer and only blits it.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = size() * ratio;
    const std::size_t look = stripLook();
    // A resize or a change of ratio makes a new layer and always repaints it; otherwise an
    // unchanged hash just blits the old one.
    if (m_layer.size() != pixels || m_layer.devicePixelRatio() != ratio) {
        m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(ratio);
    } else if (look == m_layerLook) {
        banded::drawImage(painter, QPointF(0, 0), m_layer);
        return;
    }
    m_layerLook = look;
    m_layer.fill(Qt::transparent);
    {
        QPainter layer(&m_layer);
        paintStrip(layer, ratio);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0.0, Qt::transparent);
        fade.setColorAt(0.25, Qt::black);
        fade.setColorAt(0.75, Qt::black);
        fade.setColorAt(1.0, Qt::transparent);
        // DestinationIn keeps the strip where the gradient is opaque, from 25 % to 75 % of the
        // height, and fades it to nothing at the top and bottom edges.
        layer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layer.fillRect(rect(), fade);
    }
    banded::drawImage(painter, QPointF(0, 0), m_layer);
}

void SlotReelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawContents(painter);
}

} // namespace vocalyte
