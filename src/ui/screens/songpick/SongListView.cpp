/*
 * Shows a list of songs as painted rows stacked at a fixed pitch, not as child widgets. Each row
 * is built from the factory whenever it is drawn, clicked, given a tooltip or asked about by
 * accessibility. Rows in view are drawn through a bounded cache of pictures keyed on each row's
 * look. Hover, press, current row and open menu are plain indices, held in state the mouse, key
 * and focus handlers share. A change of songs resets the current row, withdraws the accessibility
 * row elements and resizes the list. Keyboard moves repaint both rows, update the micro focus,
 * scroll every enclosing scroll area and announce the row.
 */
#include "ui/screens/songpick/SongListView.h"

#include "library/SongAudioFile.h"
#include "ui/kit/FocusRing.h"
#include "ui/screens/songpick/ArtworkImages.h"
#include "ui/screens/songpick/SongPickAccessibility.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

// Row n starts at n * pitch; the 4-point gap sits below each row.
constexpr int pitch = static_cast<int>(SongRow::height + SongListView::rowSpacing);
constexpr int rowHeight = static_cast<int>(SongRow::height);
// Room kept above or below the current row scrolled into view: a part of its neighbour shows.
constexpr int currentRowMargin = 24;

bool isPickKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space;
}

bool isMenuKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Menu ||
           (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
}

} // namespace

SongListView::SongListView(RowFactory makeRow, ArtworkImages& artwork, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_makeRow(std::move(makeRow))
    , m_artwork(artwork) {
    SongPickAccessibility::install();
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    // Only Tab: a click on a row picks its song, and the screen moves on.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&m_artwork, &ArtworkImages::imageLoaded, this, &SongListView::refreshRows);
}

void SongListView::refreshRows() {
    m_rowPictures.clear();
    update();
}

void SongListView::setSongs(std::vector<Song*> songs) {
    // Same pointers in the same order keep the current row, hover and accessibility elements; the
    // audio-file flags are still read again on every call.
    const bool sameRows = songs == m_songs;
    m_songs = std::move(songs);
    m_audioFileMissing.clear();
    for (const Song* song : m_songs) {
        m_audioFileMissing.push_back(songaudiofile::isMissing(*song));
    }
    if (!sameRows) {
        // Back to the first row, so the index never points past a shorter list.
        m_current = 0;
        SongPickAccessibility::rowsChanged(*this);
        updateGeometry();
        updateHoverFromCursor();
    }
    update();
}

SongRow SongListView::row(int index) const {
    // `index` must lie in [0, count); it is not checked here.
    SongRow made = m_makeRow(m_songs[static_cast<std::size_t>(index)]);
    made.isHovered = m_hovered == index;
    made.showsFocusRing = m_current == index && focusring::shows(*this);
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
    // Were rows 56 high (pitch 60), y = 130 gives index 2 with offset 10, inside row 2; y = 118
    // gives index 1 with offset 58, in the gap, so none.
    const int index = point.y() / pitch;
    if (index >= count() || point.y() - index * pitch >= rowHeight) {
        return std::nullopt;
    }
    return index;
}

int SongListView::contentHeight() const {
    // The last row has no gap below it: n * pitch − 4.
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
    // Only rows meeting the exposed rectangle are painted, their indices from its top and bottom
    // divided by the pitch and clamped to the list.
    const int first = std::max(0, exposed.top() / pitch);
    const int last = std::min(count() - 1, exposed.bottom() / pitch);
    for (int index = first; index <= last; ++index) {
        const SongRow shown = row(index);
        const QRect place = rowRect(index);
        // The cache keeps at most 32 pictures and may drop any; a missing one is made again, and
        // the cache owns it once inserted.
        PictureCache* picture = m_rowPictures.object(index);
        if (picture == nullptr) {
            picture = new PictureCache;
            m_rowPictures.insert(index, picture);
        }
        painter.save();
        // Each row draws in its own coordinates, so the exposed area is moved by the same offset.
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
    // After the list shrank, the old hovered index may lie past the end and is not repainted.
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
    // A hidden list, or one the pointer is not over, has no hovered row.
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
        // The row pressed is remembered; a click fires only if the release lands on the same row.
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
    // Cleared at once, so a later release without a press clicks nothing.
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
        // The command's action is copied into the slot, so it outlives the temporary row.
        connect(action, &QAction::triggered, this, [run = command.action] { run(); });
    }
    return menu;
}

void SongListView::contextMenuEvent(QContextMenuEvent* event) {
    // A keyboard request opens over the current row, not at the pointer.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        openCurrentRowMenu();
        event->accept();
        return;
    }
    if (const std::optional<int> index = indexAt(event->pos())) {
        openContextMenu(*index, event->globalPos());
        event->accept();
    }
}

void SongListView::openCurrentRowMenu() {
    if (!m_songs.empty()) {
        openContextMenu(m_current, mapToGlobal(rowRect(m_current).center()));
    }
}

void SongListView::openContextMenu(int index, const QPoint& globalPosition) {
    // The menu key may reach the list both as a key and as the platform's context menu request.
    if (m_openMenu && m_openMenu->isVisible()) {
        return;
    }
    QMenu* menu = makeContextMenu(index);
    if (!menu) {
        return;
    }
    // The menu deletes itself when closed; the guarded pointer then reads null, and a new menu may
    // open.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_openMenu = menu;
    menu->popup(globalPosition);
}

QVariant SongListView::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle && !m_songs.empty()) {
        // Reporting the current row here is what updateMicroFocus announces after a move.
        return rowRect(m_current);
    }
    return QWidget::inputMethodQuery(query);
}

std::optional<int> SongListView::currentRowTarget(const QKeyEvent& event) const {
    switch (event.key()) {
    case Qt::Key_Up:
        return m_current - 1;
    case Qt::Key_Down:
        return m_current + 1;
    case Qt::Key_PageUp:
        return m_current - rowsPerPage();
    case Qt::Key_PageDown:
        // Page and arrow targets may fall outside the list; keyPressEvent clamps them.
        return m_current + rowsPerPage();
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        // Never reached on an empty list: keyPressEvent returns before asking.
        return count() - 1;
    default:
        return std::nullopt;
    }
}

int SongListView::rowsPerPage() const {
    // A page is what the scroll area the list sits in shows, or the list itself outside one.
    int page = height();
    // Uses the nearest enclosing scroll area: a 600-point viewport with a 60-point pitch makes a
    // page of 10 rows.
    for (const QWidget* holder = parentWidget(); holder != nullptr; holder = holder->parentWidget()) {
        if (const auto* area = qobject_cast<const QScrollArea*>(holder)) {
            page = area->viewport()->height();
            break;
        }
    }
    return std::max(1, page / pitch);
}

void SongListView::keyPressEvent(QKeyEvent* event) {
    if (m_songs.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (const std::optional<int> target = currentRowTarget(*event)) {
        // Taken at the ends too: passed on, the key would scroll the page under the current row.
        moveCurrentRow(std::clamp(*target, 0, count() - 1));
    } else if (isPickKey(*event)) {
        // A held key picks once: its repeats would reach the next screen.
        if (!event->isAutoRepeat()) {
            // Copied like a click's row, so the pick may change the list.
            const SongRow picked = row(m_current);
            picked.onPick();
        }
    } else if (isMenuKey(*event)) {
        openCurrentRowMenu();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SongListView::moveCurrentRow(int index) {
    if (index == m_current) {
        return;
    }
    // Both the old and the new row repaint, moving the focus ring.
    update(rowRect(m_current));
    m_current = index;
    update(rowRect(m_current));
    updateMicroFocus();
    revealCurrentRow();
    announceCurrentRow();
}

void SongListView::revealCurrentRow() {
    for (QWidget* holder = parentWidget(); holder != nullptr; holder = holder->parentWidget()) {
        // Every enclosing scroll area is asked in turn, innermost first, so nested areas all
        // scroll. The vertical margin of half a row plus 24 keeps the whole row and part of its
        // neighbour in view.
        if (auto* area = qobject_cast<QScrollArea*>(holder); area && area->widget() != nullptr) {
            const QPoint centre = mapTo(area->widget(), rowRect(m_current).center());
            area->ensureVisible(centre.x(), centre.y(), 0, rowHeight / 2 + currentRowMargin);
        }
    }
}

void SongListView::announceCurrentRow() {
    // Only while focused; the event names the row by child index, which ListElement turns into its
    // row element.
    if (hasFocus()) {
        QAccessibleEvent focused(this, QAccessible::Focus);
        focused.setChild(m_current);
        QAccessible::updateAccessibility(&focused);
    }
}

void SongListView::focusInEvent(QFocusEvent* event) {
    if (!m_songs.empty()) {
        // The ring on the current row depends on the focus, so that row repaints on focus in and
        // out.
        update(rowRect(m_current));
        announceCurrentRow();
    }
    event->accept();
}

void SongListView::focusOutEvent(QFocusEvent* event) {
    if (!m_songs.empty()) {
        update(rowRect(m_current));
    }
    event->accept();
}

bool SongListView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<int> index = indexAt(help->pos());
        // A tip shows only where the row gives text for the point; hidden rows build nothing.
        const std::optional<SongRow> hovered = index ? std::optional(row(*index)) : std::nullopt;
        const std::optional<QString> text =
            hovered ? hovered->toolTipAt(rowRect(*index), help->pos()) : std::nullopt;
        if (text) {
            // The tip is bound to the row's lyrics button rectangle, so it goes away once the
            // pointer leaves it.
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
