#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

namespace vocalyte::e2e {

/// The longest time between two paints of anything in one window, while measuring.
class FrameGapMeter : public QObject {
public:
    explicit FrameGapMeter(QWidget& window);
    ~FrameGapMeter() override;

    void start();
    void stop();
    /// The largest gap seen in seconds; 0 before two paints.
    double largestGap() const { return m_largest; }
    int frames() const { return m_frames; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    bool m_measuring = false;
    std::optional<std::chrono::steady_clock::time_point> m_last;
    double m_largest = 0.0;
    int m_frames = 0;
};

} // namespace vocalyte::e2e
