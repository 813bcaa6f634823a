#pragma once

#include "platform/camera/CameraCapture.h"

#include <QImage>
#include <QMetaObject>
#include <QWidget>

#include <memory>

namespace vocalyte {

/// The live picture of a camera capture, filling the widget with its aspect ratio kept (what overflows
/// is cropped). Shows nothing until the capture delivers a frame.
class CameraPreview final : public QWidget {
    Q_OBJECT

public:
    explicit CameraPreview(std::shared_ptr<camera::CameraCapture> capture, QWidget* parent = nullptr);

    const std::shared_ptr<camera::CameraCapture>& capture() const { return m_capture; }
    /// Shows `capture`; the same capture again changes nothing, so the picture does not restart.
    void setCapture(std::shared_ptr<camera::CameraCapture> capture);

    /// The frame on show; null before the first.
    const QImage& currentImage() const { return m_image; }

    void drawContents(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void attach();
    void takeFrame();

    std::shared_ptr<camera::CameraCapture> m_capture;
    QMetaObject::Connection m_connection;
    QImage m_image;
};

} // namespace vocalyte
