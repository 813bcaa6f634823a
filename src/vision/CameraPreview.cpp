#include "vision/CameraPreview.h"

#include <QPainter>

#include <algorithm>

namespace vocalyte {

CameraPreview::CameraPreview(std::shared_ptr<camera::CameraCapture> session, QWidget* parent)
    : QWidget(parent)
    , m_session(std::move(session)) {
    attach();
}

void CameraPreview::setSession(std::shared_ptr<camera::CameraCapture> session) {
    if (session == m_session) {
        return;
    }
    m_session = std::move(session);
    m_image = QImage();
    attach();
    update();
}

void CameraPreview::attach() {
    disconnect(m_connection);
    if (!m_session) {
        return;
    }
    // Queued: the session announces frames from its capture thread.
    m_connection = connect(m_session.get(), &camera::CameraCapture::previewImageChanged, this,
                           &CameraPreview::takeFrame, Qt::QueuedConnection);
    takeFrame();
}

void CameraPreview::takeFrame() {
    if (!m_session) {
        return;
    }
    QImage image = m_session->previewImage();
    if (image.isNull()) {
        return;
    }
    m_image = std::move(image);
    update();
}

void CameraPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawContents(painter);
}

void CameraPreview::drawContents(QPainter& painter) {
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    const double scale = std::max(static_cast<double>(width()) / m_image.width(),
                                  static_cast<double>(height()) / m_image.height());
    const QSizeF shown(m_image.width() * scale, m_image.height() * scale);
    const QRectF target((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0, shown.width(),
                        shown.height());
    painter.save();
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
    painter.restore();
}

} // namespace vocalyte
