/*
 * Shows a camera capture's latest preview frame. Attaching connects the capture's frame
 * announcement to a pull of its preview image, and painting scales that image to cover the widget,
 * centred and clipped.
 */
#include "vision/CameraPreview.h"

#include <QPainter>

#include <algorithm>

namespace vocalyte {

CameraPreview::CameraPreview(std::shared_ptr<camera::CameraCapture> capture, QWidget* parent)
    : QWidget(parent)
    , m_capture(std::move(capture)) {
    attach();
}

void CameraPreview::setCapture(std::shared_ptr<camera::CameraCapture> capture) {
    if (capture == m_capture) {
        return;
    }
    m_capture = std::move(capture);
    // Drops the old capture's frame so it is not shown for the new one.
    m_image = QImage();
    attach();
    update();
}

void CameraPreview::attach() {
    disconnect(m_connection);
    if (!m_capture) {
        return;
    }
    // Queued: the capture announces frames from its capture thread.
    m_connection = connect(m_capture.get(), &camera::CameraCapture::previewChanged, this,
                           &CameraPreview::takeFrame, Qt::QueuedConnection);
    // Pulls at once, so a frame the capture already holds shows without waiting for the next
    // announcement.
    takeFrame();
}

void CameraPreview::takeFrame() {
    if (!m_capture) {
        return;
    }
    QImage image = m_capture->previewImage();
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
    // The larger ratio makes the image cover the widget: a 640×480 frame in a 300×300 widget
    // scales by 0.625 to 400×300, sits at x −50, and has its sides clipped.
    const double scale = std::max(static_cast<double>(width()) / m_image.width(),
                                  static_cast<double>(height()) / m_image.height());
    const QSizeF shown(m_image.width() * scale, m_image.height() * scale);
    const QRectF target((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0, shown.width(),
                        shown.height());
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
    painter.restore();
}

} // namespace vocalyte
