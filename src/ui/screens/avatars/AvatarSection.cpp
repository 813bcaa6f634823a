/*
 * Lays out the avatar chooser: a heading and a chip naming the choosing singer share a header row,
 * and one tile per Avatar::all() entry sits below in rows of `columns`. sizeHint and placeChildren
 * use the same header height, tile side and spacing, so the hinted size fits the placed grid. Each
 * tile's click calls the choose callback with its own avatar, and the arrow keys move focus
 * between tiles, skipping disabled ones.
 */
#include "ui/screens/avatars/AvatarSection.h"

#include "ui/kit/SectionLabel.h"
#include "ui/kit/SelectingChip.h"
#include "ui/screens/avatars/AvatarTile.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {
constexpr int headerToGrid = 18;
constexpr int gridSpacing = 20;
constexpr int tileSide = static_cast<int>(AvatarTile::side);
} // namespace

// The larger of the two outer rooms, so neither the chip's nor a tile's overhang is cut off at the
// edge.
const int AvatarSection::bleed = std::max(SelectingChip::margin, AvatarTile::bleed);

AvatarSection::AvatarSection(std::function<void(const Avatar&)> choose, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_heading(new SectionLabel(QStringLiteral("CHOOSE YOUR AVATAR"), 15, 0.8, this))
    , m_chip(new SelectingChip(QStringLiteral("P1"), cache, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    for (const Avatar& avatar : Avatar::all()) {
        m_tiles.push_back(new AvatarTile(
            avatar, [choose, avatar] { choose(avatar); }, cache, this));
    }
}

void AvatarSection::setChoosingSubject(const QString& subject) {
    // Comparing the chip's formatted text avoids replacing the chip when the same singer stays
    // active.
    if (SelectingChip::textFor(subject) == m_chip->text()) {
        return;
    }
    // The chip shows one subject for its life; a new singer gets a new chip.
    delete m_chip;
    m_chip = new SelectingChip(subject, m_cache, this);
    m_chip->show();
    placeChildren();
}

QRectF AvatarSection::box() const {
    return QRectF(rect()).adjusted(bleed, bleed, -bleed, -bleed);
}

int AvatarSection::headerHeight() const {
    // The chip's size hint includes its margin on both sides; the header uses only the visible
    // chip's height.
    const int chip = m_chip->sizeHint().height() - 2 * SelectingChip::margin;
    return std::max(chip, m_heading->sizeHint().height());
}

QSize AvatarSection::sizeHint() const {
    // Rows round up: 10 tiles in columns of 4 give (10 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(m_tiles.size()) + columns - 1) / columns;
    const int grid = rows * tileSide + (rows - 1) * gridSpacing;
    return {boxWidth + 2 * bleed, headerHeight() + headerToGrid + grid + 2 * bleed};
}

void AvatarSection::resizeEvent(QResizeEvent* event) {
    placeChildren();
    QWidget::resizeEvent(event);
}

void AvatarSection::placeChildren() {
    const QRect inner = box().toRect();
    const int header = headerHeight();
    const QSize heading = m_heading->sizeHint();
    m_heading->setGeometry(inner.left(), inner.top() + (header - heading.height()) / 2, heading.width(),
                           heading.height());
    const QSize chip = m_chip->sizeHint();
    // The visible chip ends at the box's right edge, while its margin reaches into the bleed.
    m_chip->setGeometry(inner.right() + 1 + SelectingChip::margin - chip.width(),
                        inner.top() + (header - chip.height()) / 2, chip.width(), chip.height());

    const int gridWidth = columns * tileSide + (columns - 1) * gridSpacing;
    // The grid is centred horizontally within the box.
    const int left = inner.left() + (inner.width() - gridWidth) / 2;
    const int top = inner.top() + header + headerToGrid;
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        m_tiles[i]->setGeometry(
            QRect(left + column * (tileSide + gridSpacing), top + row * (tileSide + gridSpacing), tileSide,
                  tileSide)
                .adjusted(-AvatarTile::bleed, -AvatarTile::bleed, AvatarTile::bleed, AvatarTile::bleed));
    }
}

bool AvatarSection::moveFocus(int step) {
    const auto focused = std::find(m_tiles.begin(), m_tiles.end(), focusWidget());
    // Arrows act only when a tile itself holds the focus; otherwise the key goes to the default
    // handler.
    if (focused == m_tiles.end() || !(*focused)->hasFocus()) {
        return false;
    }
    const int count = static_cast<int>(m_tiles.size());
    // Steps by ±1 or ±columns and stops at either end of the list, without wrapping.
    for (int i = static_cast<int>(focused - m_tiles.begin()) + step; i >= 0 && i < count; i += step) {
        if (m_tiles[static_cast<size_t>(i)]->isEnabled()) {
            m_tiles[static_cast<size_t>(i)]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // With no enabled tile ahead, the key is still consumed and focus stays where it is.
    return true;
}

void AvatarSection::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -columns;
        break;
    case Qt::Key_Down:
        step = columns;
        break;
    default:
        break;
    }
    if (step != 0 && moveFocus(step)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vocalyte
