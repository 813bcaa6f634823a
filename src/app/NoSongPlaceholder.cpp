#include "app/NoSongPlaceholder.h"

#include <QPainter>
#include <QTimer>

namespace vocalyte {

namespace {

// The palette's darkest navy.
const QColor spaceNavy = QColor::fromRgbF(0.05f, 0.05f, 0.15f);

} // namespace

NoSongPlaceholder::NoSongPlaceholder(std::function<void()> onShown, QWidget* parent)
    : QWidget(parent)
    , m_onShown(std::move(onShown)) {}

void NoSongPlaceholder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Leave the event handler first: the callback replaces this very widget.
    QTimer::singleShot(0, this, [this] { m_onShown(); });
}

void NoSongPlaceholder::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), spaceNavy);
}

} // namespace vocalyte
