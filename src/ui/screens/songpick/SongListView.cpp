#include "ui/screens/songpick/SongListView.h"

#include "library/SongAudioFile.h"
#include "ui/screens/songpick/ArtworkImages.h"
#include "ui/screens/songpick/SongPickAccessibility.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace vocalyte {

namespace {

constexpr int pitch = static_cast<int>(SongRow::height + SongListView::rowSpacing);
constexpr int rowHeight = static_cast<int>(SongRow::height);

} // namespace

SongListView::SongListView(RowFactory makeRow, ArtworkImages& artwork, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_makeRow(std::move(makeRow))
    , m_artwork(artwork) {
    SongPickAccessibility::install();
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&m_artwork, &ArtworkImages::imageLoaded, this, &SongListView::refreshRows);
}

void SongListView::refreshRows() {
    m_rowPictures.clear();
    update();
}

void SongListView::setSongs(std::vector<Song*> songs) {
    const bool sameRows = songs == m_songs;
    m_songs = std::move(songs);
    m_audioFileMissing.clear();
    for (const Song* song : m_songs) {
        m_audioFileMissing.push_back(songaudiofile::isMissing(*song));
    }
    if (!sameRows) {
        SongPickAccessibility::rowsChanged(*this);
        updateGeometry();
        updateHoverFromCursor();
    }
    update();
}

SongRow SongListView::row(int index) const {
    SongRow made = m_makeRow(m_songs[static_cast<std::size_t>(index)]);
    made.isHovered = m_hovered == index;
    made.audioFileMissing = m_audioFileMissing[static_cast<std::size_t>(index)];
    return made;
}

QRect SongListView::rowRect(int index) const {
    return {0, index * pitch, width(), rowHeight};
}

std::optional<int> SongListView::indexAt(const QPoint& point) const {
    if (point.y() < 0 || point.x() < 0 || point.x() >= width()) {
        return std::nullopt;
    }
    const int index = point.y() / pitch;
    if (index >= count() || point.y() - index * pitch >= rowHeight) {
        return std::nullopt;
    }
    return index;
}

int SongListView::contentHeight() const {
    return m_songs.empty() ? 0 : count() * pitch - static_cast<int>(rowSpacing);
}

QSize SongListView::sizeHint() const {
    return {0, contentHeight()};
}

void SongListView::paintEvent(QPaintEvent* event) {
    if (m_songs.empty()) {
        return;
    }
    QPainter painter(this);
    const QRect exposed = event->rect();
    const int first = std::max(0, exposed.top() / pitch);
    const int last = std::min(count() - 1, exposed.bottom() / pitch);
    for (int index = first; index <= last; ++index) {
        const SongRow shown = row(index);
        const QRect place = rowRect(index);
        PictureCache* picture = m_rowPictures.object(index);
        if (picture == nullptr) {
            picture = new PictureCache;
            m_rowPictures.insert(index, picture);
        }
        painter.save();
        painter.translate(place.topLeft());
        picture->draw(
            painter, place.size(), shown.look(),
            [&](QPainter& onto) { shown.paint(onto, m_cache, QRectF(QPointF(), place.size()), m_artwork); },
            exposed.translated(-place.topLeft()));
        painter.restore();
    }
}

void SongListView::setHovered(std::optional<int> index) {
    if (index == m_hovered) {
        return;
    }
    if (m_hovered && *m_hovered < count()) {
        update(rowRect(*m_hovered));
    }
    m_hovered = index;
    if (m_hovered) {
        update(rowRect(*m_hovered));
    }
}

void SongListView::updateHoverFromCursor() {
    const QPoint local = mapFromGlobal(QCursor::pos());
    setHovered(isVisible() && underMouse() ? indexAt(local) : std::nullopt);
}

void SongListView::mouseMoveEvent(QMouseEvent* event) {
    setHovered(indexAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void SongListView::leaveEvent(QEvent* event) {
    setHovered(std::nullopt);
    QWidget::leaveEvent(event);
}

void SongListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = indexAt(event->position().toPoint());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SongListView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const std::optional<int> pressed = std::exchange(m_pressed, std::nullopt);
    const std::optional<int> released = indexAt(event->position().toPoint());
    event->accept();
    if (pressed && pressed == released) {
        // The row is a copy: its action may change the list without pulling it from under us.
        const SongRow clicked = row(*released);
        clicked.click(rowRect(*released), event->position());
    }
}

QMenu* SongListView::makeContextMenu(int index) {
    const std::vector<SongRow::Command> commands = row(index).contextMenu();
    if (commands.empty()) {
        return nullptr;
    }
    auto* menu = new QMenu(this);
    for (const SongRow::Command& command : commands) {
        QAction* action = menu->addAction(command.title);
        action->setProperty("destructive", command.destructive);
        connect(action, &QAction::triggered, this, [run = command.action] { run(); });
    }
    return menu;
}

void SongListView::contextMenuEvent(QContextMenuEvent* event) {
    const std::optional<int> index = indexAt(event->pos());
    if (!index) {
        return;
    }
    QMenu* menu = makeContextMenu(*index);
    if (!menu) {
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_openMenu = menu;
    menu->popup(event->globalPos());
    event->accept();
}

bool SongListView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<int> index = indexAt(help->pos());
        const std::optional<SongRow> hovered = index ? std::optional(row(*index)) : std::nullopt;
        const std::optional<QString> text =
            hovered ? hovered->toolTipAt(rowRect(*index), help->pos()) : std::nullopt;
        if (text) {
            QToolTip::showText(help->globalPos(), *text, this,
                               hovered->lyricsButtonRect(rowRect(*index))->toAlignedRect());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace vocalyte
