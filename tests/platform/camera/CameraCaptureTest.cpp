#include "platform/camera/CameraCapture.h"

#include "platform/camera/FileCaptureDevice.h"
#include "platform/camera/WorkerThread.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

using namespace vocalyte::camera;

namespace {

/// Collects what the output hands over; can hold the first frame until released.
class RecordingDelegate final : public FrameHandler {
public:
    explicit RecordingDelegate(bool holdFirst = false)
        : m_holding(holdFirst) {}

    void captureOutput(const Frame& sample) override {
        std::unique_lock lock(m_mutex);
        m_samples.push_back(sample.imageBuffer);
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_holding; });
    }
    void release() {
        const std::lock_guard lock(m_mutex);
        m_holding = false;
        m_changed.notify_all();
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_samples.size() >= count; });
    }
    std::vector<cv::Mat> samples() {
        const std::lock_guard lock(m_mutex);
        return m_samples;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_holding;
    std::vector<cv::Mat> m_samples;
};

/// Image files whose pixels all hold their frame number.
QStringList numberedFrames(const QTemporaryDir& dir, int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("frame%1.png").arg(i));
        cv::imwrite(path.toStdString(), cv::Mat(8, 8, CV_8UC3, cv::Scalar::all(i)));
        paths << path;
    }
    return paths;
}

int frameNumber(const cv::Mat& frame) {
    return frame.at<cv::Vec4b>(0, 0)[0];
}

struct RunningSession {
    WorkerThread sessionQueue{QStringLiteral("test.session")};
    WorkerThread frameQueue{QStringLiteral("test.frames")};
    std::shared_ptr<CameraCapture> session = std::make_shared<CameraCapture>();
    std::shared_ptr<VideoDataOutput> output = std::make_shared<VideoDataOutput>();

    void start(std::unique_ptr<CaptureDevice> device, FrameHandler& delegate, bool discardLate) {
        sessionQueue.sync([&] {
            session->beginConfiguration();
            session->addInput(CaptureDeviceInput::make(std::move(device)));
            output->setPixelFormat(PixelFormat::bgra32);
            output->setAlwaysDiscardsLateVideoFrames(discardLate);
            output->setSampleBufferDelegate(&delegate, &frameQueue);
            session->addOutput(output);
            session->commitConfiguration();
            session->startRunning();
        });
    }
    ~RunningSession() {
        sessionQueue.sync([this] { session->stopRunning(); });
        frameQueue.sync([] {});
    }
};

} // namespace

TEST(CameraCaptureTest, SerialQueueRunsBlocksInOrderOnItsOwnThread) {
    WorkerThread queue(QStringLiteral("test.order"));
    std::vector<int> order;
    QThread* thread = nullptr;
    for (int i = 0; i < 50; ++i) {
        queue.async([&order, i] { order.push_back(i); });
    }
    queue.sync([&] { thread = QThread::currentThread(); });
    ASSERT_EQ(order.size(), 50u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_NE(thread, QThread::currentThread());
    EXPECT_EQ(thread->objectName(), QStringLiteral("test.order"));
}

TEST(CameraCaptureTest, FramesOfAnyFormatReachTheDelegateAs32BitBgra) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        cv::Mat image;
    } kinds[] = {
        {"grey", cv::Mat(6, 10, CV_8UC1, cv::Scalar(80))},
        {"colour", cv::Mat(480, 640, CV_8UC3, cv::Scalar(10, 20, 30))},
        {"with alpha", cv::Mat(7, 3, CV_8UC4, cv::Scalar(1, 2, 3, 4))},
        {"16-bit", cv::Mat(5, 5, CV_16UC3, cv::Scalar(65535, 0, 257 * 100))},
    };
    QStringList paths;
    for (const auto& kind : kinds) {
        paths << dir.filePath(QString::fromLatin1(kind.name) + QStringLiteral(".png"));
        ASSERT_TRUE(cv::imwrite(paths.back().toStdString(), kind.image));
    }
    paths << dir.filePath(QStringLiteral("missing.png"));

    RecordingDelegate delegate;
    RunningSession running;
    running.start(FileCaptureDevice::images(paths, {std::chrono::milliseconds(1), false}), delegate, false);
    ASSERT_TRUE(delegate.waitFor(5));

    const std::vector<cv::Mat> samples = delegate.samples();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(samples[i].type(), CV_8UC4) << kinds[i].name;
        EXPECT_EQ(samples[i].size(), kinds[i].image.size()) << kinds[i].name;
    }
    EXPECT_EQ(samples[0].at<cv::Vec4b>(0, 0), cv::Vec4b(80, 80, 80, 255));
    EXPECT_EQ(samples[3].at<cv::Vec4b>(0, 0), cv::Vec4b(255, 0, 100, 255));
    // A file that cannot be read gives a frame without an image.
    EXPECT_TRUE(samples[4].empty());
}

TEST(CameraCaptureTest, LateFramesAreDiscardedWhileTheDelegateIsBusy) {
    QTemporaryDir dir;
    RecordingDelegate delegate(true);
    RunningSession running;
    QSignalSpy previews(running.session.get(), &CameraCapture::previewImageChanged);
    running.start(FileCaptureDevice::images(numberedFrames(dir, 250), {std::chrono::milliseconds(2), true}),
                  delegate, true);
    const struct Release {
        RecordingDelegate& delegate;
        ~Release() { delegate.release(); }
    } release{delegate};

    ASSERT_TRUE(delegate.waitFor(1));
    // The camera runs on while the first frame is still being analysed; none of those frames queue up.
    QTRY_VERIFY_WITH_TIMEOUT(previews.count() >= 10, 10000);
    EXPECT_EQ(delegate.samples().size(), 1u);
    delegate.release();
    ASSERT_TRUE(delegate.waitFor(2));

    const std::vector<cv::Mat> samples = delegate.samples();
    EXPECT_EQ(frameNumber(samples[0]), 0);
    EXPECT_NE(frameNumber(samples[1]), 1);
}

TEST(CameraCaptureTest, WithoutDiscardingEveryFrameArrivesInOrder) {
    QTemporaryDir dir;
    RecordingDelegate delegate;
    RunningSession running;
    running.start(FileCaptureDevice::images(numberedFrames(dir, 12), {std::chrono::milliseconds(1), false}),
                  delegate, false);
    ASSERT_TRUE(delegate.waitFor(12));
    const std::vector<cv::Mat> samples = delegate.samples();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(frameNumber(samples[i]), i);
    }
}

TEST(CameraCaptureTest, ADeviceThatGoesAwayStopsTheSessionAndIsDropped) {
    QTemporaryDir dir;
    RecordingDelegate delegate;
    RunningSession running;
    QSignalSpy stops(running.session.get(), &CameraCapture::didStopRunning);
    running.start(FileCaptureDevice::images(numberedFrames(dir, 3), {std::chrono::milliseconds(1), false}),
                  delegate, false);

    QTRY_COMPARE_WITH_TIMEOUT(stops.count(), 1, 10000);
    EXPECT_FALSE(running.session->isRunning());
    std::size_t inputs = 1;
    running.sessionQueue.sync([&] { inputs = running.session->inputCount(); });
    EXPECT_EQ(inputs, 0u);
    // The frame thread may still be handing over the last frame when the session reports its stop.
    EXPECT_TRUE(delegate.waitFor(3));
    EXPECT_EQ(delegate.samples().size(), 3u);
}

TEST(CameraCaptureTest, PreviewHoldsTheLatestFrame) {
    QTemporaryDir dir;
    RecordingDelegate delegate;
    RunningSession running;
    EXPECT_TRUE(running.session->previewImage().isNull());
    running.start(FileCaptureDevice::images(numberedFrames(dir, 3), {std::chrono::milliseconds(1), false}),
                  delegate, false);
    ASSERT_TRUE(delegate.waitFor(3));
    const QImage preview = running.session->previewImage();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview.size(), QSize(8, 8));
    EXPECT_EQ(qBlue(preview.pixel(0, 0)), 2);
}

TEST(CameraCaptureTest, AVideoFilePlaysAsTheCamera) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.avi"));
    {
        cv::VideoWriter writer(path.toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25,
                               cv::Size(64, 48));
        ASSERT_TRUE(writer.isOpened());
        for (int i = 0; i < 5; ++i) {
            writer.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(40 * i)));
        }
    }
    RecordingDelegate delegate;
    RunningSession running;
    running.start(FileCaptureDevice::video(path, {std::chrono::milliseconds(1), false}), delegate, false);
    ASSERT_TRUE(delegate.waitFor(5));
    EXPECT_EQ(delegate.samples()[0].size(), cv::Size(64, 48));
    EXPECT_EQ(delegate.samples()[0].type(), CV_8UC4);
}
