#pragma once

#include "platform/camera/CameraCapture.h"

#include <QImage>
#include <QMetaObject>
#include <QWidget>

#include <memory>

namespace vocalyte {

/// The live picture of a capture session, filling the widget with its aspect ratio kept (what overflows
/// is cropped). Shows nothing until the session delivers a frame.
class CameraPreview final : public QWidget {
    Q_OBJECT

public:
    explicit CameraPreview(std::shared_ptr<camera::CameraCapture> session, QWidget* parent = nullptr);

    const std::shared_ptr<camera::CameraCapture>& session() const { return m_session; }
    /// Shows `session`; the same session again changes nothing, so the picture does not restart.
    void setSession(std::shared_ptr<camera::CameraCapture> session);

    /// The frame on show; null before the first.
    const QImage& currentImage() const { return m_image; }

    void drawContents(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void attach();
    void takeFrame();

    std::shared_ptr<camera::CameraCapture> m_session;
    QMetaObject::Connection m_connection;
    QImage m_image;
};

} // namespace vocalyte
