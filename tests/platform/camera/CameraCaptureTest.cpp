/*
 * Tests CameraCapture fed by file-backed capture devices. CaptureRig builds a capture whose
 * factory hands out whatever device the test placed in nextCamera and counts each request. It also
 * counts the started, stopped and previewChanged signals. RecordingHandler stores each frame and
 * can block in processFrame until released, which holds the frame thread still. PacedCamera reads
 * the next file only once the handler has received every frame given so far, so a test can expect
 * no frame to be skipped. Numbered PNGs carry their index in every pixel, read back by
 * frameNumber.
 */
#include "platform/camera/CameraCapture.h"

#include "platform/camera/WorkerThread.h"
#include "support/FileCaptureDevice.h"
#include "support/SignalCounter.h"

#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>
#include <pthread.h>

using namespace vocalyte::camera;
using vocalyte::testsupport::SignalCounter;

namespace {

/// Collects the frames it is handed; can hold the first one until released.
class RecordingHandler final : public FrameHandler {
public:
    // Once released, the handler never holds again, so only frames arriving before release wait.
    explicit RecordingHandler(bool holdFirst = false)
        : m_holding(holdFirst) {}

    // The frame is stored and waiters woken before blocking, so waitFor sees a held frame;
    // m_returned counts only frames whose call has finished.
    void processFrame(const Frame& frame) override {
        std::unique_lock lock(m_mutex);
        m_frames.push_back(frame.image);
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_holding; });
        ++m_returned;
    }
    void release() {
        const std::lock_guard lock(m_mutex);
        m_holding = false;
        m_changed.notify_all();
    }
    // Gives up after ten seconds and returns false.
    bool waitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_frames.size() >= count; });
    }
    std::vector<cv::Mat> frames() {
        const std::lock_guard lock(m_mutex);
        return m_frames;
    }
    std::size_t returned() {
        const std::lock_guard lock(m_mutex);
        return m_returned;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_holding;
    std::vector<cv::Mat> m_frames;
    std::size_t m_returned = 0;
};

/// Gives its next frame only once the handler has received the previous one, so that no frame is late.
class PacedCamera final : public CaptureDevice {
public:
    PacedCamera(std::unique_ptr<CaptureDevice> files, RecordingHandler& handler)
        : m_files(std::move(files))
        , m_handler(handler) {}

    bool open() override { return m_files->open(); }
    // The first read is immediate; read n waits until n-1 frames have reached the handler, and
    // returns false without reading if that wait times out.
    bool read(cv::Mat& frame) override {
        if (m_given > 0 && !m_handler.waitFor(m_given)) {
            return false;
        }
        ++m_given;
        return m_files->read(frame);
    }

private:
    std::unique_ptr<CaptureDevice> m_files;
    RecordingHandler& m_handler;
    std::size_t m_given = 0;
};

/// Image files whose pixels all hold their frame number.
QStringList numberedFrames(const QTemporaryDir& dir, int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("frame%1.png").arg(i));
        // Counts stay below 256, so each index fits one 8-bit channel.
        cv::imwrite(path.toStdString(), cv::Mat(8, 8, CV_8UC3, cv::Scalar::all(i)));
        paths << path;
    }
    return paths;
}

int frameNumber(const cv::Mat& frame) {
    // Frames reach the handler as four-channel BGRA, hence Vec4b.
    return frame.at<cv::Vec4b>(0, 0)[0];
}

FileCaptureDevice::Options once(int milliseconds = 1) {
    return {std::chrono::milliseconds(milliseconds), false};
}

/// A capture of the camera the test puts in, counting how often it was asked for one.
struct CaptureRig {
    explicit CaptureRig(bool holdFirst = false)
        : handler(holdFirst) {}
    // Releasing first lets a held processFrame return, which stop waits for.
    ~CaptureRig() {
        handler.release();
        capture.stop();
    }

    void start(std::unique_ptr<CaptureDevice> camera) {
        nextCamera = std::move(camera);
        capture.start();
    }
    void startPaced(std::unique_ptr<CaptureDevice> files) {
        start(std::make_unique<PacedCamera>(std::move(files), handler));
    }

    RecordingHandler handler;
    std::unique_ptr<CaptureDevice> nextCamera;
    std::atomic<int> cameraRequests = 0;
    // Each request moves nextCamera out, so a second request before the next start() gets null.
    CameraCapture capture{[this] {
                              ++cameraRequests;
                              return std::move(nextCamera);
                          },
                          handler};
    SignalCounter starts{&capture, &CameraCapture::started};
    SignalCounter stops{&capture, &CameraCapture::stopped};
    SignalCounter previews{&capture, &CameraCapture::previewChanged};
};

} // namespace

TEST(CameraCaptureTest, WorkerThreadRunsBlocksInOrderOnItsOwnThread) {
    WorkerThread queue("test.order");
    std::vector<int> order;
    std::thread::id thread;
    char name[16] = {};
    for (int i = 0; i < 50; ++i) {
        // Fifty blocks queued without waiting; the sync block runs after them on the same thread,
        // so all have run when sync returns.
        queue.async([&order, i] { order.push_back(i); });
    }
    queue.sync([&] {
        thread = std::this_thread::get_id();
        pthread_getname_np(pthread_self(), name, sizeof name);
    });
    ASSERT_EQ(order.size(), 50u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_STREQ(name, "test.order");
}

// Grey, colour, alpha and 16-bit images plus one missing file give five frames.
TEST(CameraCaptureTest, FramesOfAnyFormatReachTheHandlerAs32BitBgra) {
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

    CaptureRig rig;
    rig.startPaced(FileCaptureDevice::images(paths, once()));
    ASSERT_TRUE(rig.handler.waitFor(5));

    const std::vector<cv::Mat> frames = rig.handler.frames();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(frames[i].type(), CV_8UC4) << kinds[i].name;
        EXPECT_EQ(frames[i].size(), kinds[i].image.size()) << kinds[i].name;
    }
    EXPECT_EQ(frames[0].at<cv::Vec4b>(0, 0), cv::Vec4b(80, 80, 80, 255));
    // The 16-bit values are divided by 257: 65535 becomes 255 and 25700 becomes 100, with alpha
    // set to 255.
    EXPECT_EQ(frames[3].at<cv::Vec4b>(0, 0), cv::Vec4b(255, 0, 100, 255));
    // A file that cannot be read gives a frame without an image.
    EXPECT_TRUE(frames[4].empty());
    // Nor can pictures of other kinds be turned into one.
    for (const cv::Mat& other : {cv::Mat(4, 4, CV_32FC3, cv::Scalar::all(0.5)), cv::Mat(4, 4, CV_8UC2)}) {
        // Float images and two-channel images give an empty result.
        EXPECT_TRUE(toBgra(other).empty()) << other.type();
    }
}

TEST(CameraCaptureTest, LateFramesAreReplacedWhileTheHandlerIsBusy) {
    QTemporaryDir dir;
    CaptureRig rig(true);
    // 250 frames 2 ms apart, with the first held in the handler.
    rig.start(FileCaptureDevice::images(numberedFrames(dir, 250), once(2)));

    ASSERT_TRUE(rig.handler.waitFor(1));
    // The camera runs on while the first frame is still being analysed; none of those frames queue up.
    const int previewsAtFirst = rig.previews.count();
    // Previews go on while the handler is held, yet it still has received only one frame.
    QTRY_VERIFY_WITH_TIMEOUT(rig.previews.count() >= previewsAtFirst + 10, 10000);
    EXPECT_EQ(rig.handler.frames().size(), 1u);
    rig.handler.release();
    ASSERT_TRUE(rig.handler.waitFor(2));

    // Next comes the newest frame: at least nine more had been handed on while the first was held.
    const std::vector<cv::Mat> frames = rig.handler.frames();
    EXPECT_GE(frameNumber(frames[1]), frameNumber(frames[0]) + 9);
}

TEST(CameraCaptureTest, AHandlerThatKeepsUpGetsEveryFrameInOrder) {
    QTemporaryDir dir;
    CaptureRig rig;
    rig.startPaced(FileCaptureDevice::images(numberedFrames(dir, 12), once()));
    ASSERT_TRUE(rig.handler.waitFor(12));
    const std::vector<cv::Mat> frames = rig.handler.frames();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(frameNumber(frames[i]), i);
    }
}

// Three frames, then the device runs out and the capture stops; the second start asks for a camera
// again.
TEST(CameraCaptureTest, ACameraThatGoesAwayStopsTheCaptureAndIsLookedForAgain) {
    QTemporaryDir dir;
    CaptureRig rig;
    rig.start(FileCaptureDevice::images(numberedFrames(dir, 3), once()));

    QTRY_COMPARE_WITH_TIMEOUT(rig.stops.count(), 1, 10000);
    EXPECT_FALSE(rig.capture.isRunning());
    // The frame thread may still be handing over the last frame when the capture reports its stop.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.handler.frames().empty() && frameNumber(rig.handler.frames().back()) == 2,
                             10000);

    rig.start(FileCaptureDevice::images(numberedFrames(dir, 3), once()));
    EXPECT_EQ(rig.cameraRequests, 2);
    EXPECT_EQ(rig.starts.count(), 2);
}

// A null device still counts as a start and a stop but produces no frame or preview.
TEST(CameraCaptureTest, WithoutACameraTheCaptureRunsAndDeliversNothing) {
    CaptureRig rig;
    rig.start(nullptr);
    EXPECT_TRUE(rig.capture.isRunning());
    EXPECT_EQ(rig.starts.count(), 1);
    rig.capture.stop();
    EXPECT_EQ(rig.stops.count(), 1);
    EXPECT_TRUE(rig.handler.frames().empty());
    EXPECT_TRUE(rig.capture.previewImage().isNull());
}

TEST(CameraCaptureTest, StopReturnsOnceNoFrameIsInTheHandler) {
    QTemporaryDir dir;
    CaptureRig rig(true);
    // The second option here is true, unlike in once().
    rig.start(FileCaptureDevice::images(numberedFrames(dir, 3), {std::chrono::milliseconds(1), true}));
    ASSERT_TRUE(rig.handler.waitFor(1));

    std::atomic<bool> stopped = false;
    std::size_t returnedAtStop = 0;
    // stop runs on another thread because it blocks while the handler holds a frame; 50 ms later
    // it must not have returned.
    std::thread stopper([&] {
        rig.capture.stop();
        returnedAtStop = rig.handler.returned();
        stopped = true;
    });
    QTest::qWait(50);
    EXPECT_FALSE(stopped);
    rig.handler.release();
    stopper.join();
    // Every frame handed in had returned by the time stop returned.
    EXPECT_EQ(returnedAtStop, rig.handler.frames().size());
    EXPECT_FALSE(rig.capture.isRunning());
}

TEST(CameraCaptureTest, PreviewHoldsTheLatestFrame) {
    QTemporaryDir dir;
    CaptureRig rig;
    EXPECT_TRUE(rig.capture.previewImage().isNull());
    rig.start(FileCaptureDevice::images(numberedFrames(dir, 3), once()));
    QTRY_COMPARE_WITH_TIMEOUT(rig.stops.count(), 1, 10000);
    const QImage preview = rig.capture.previewImage();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview.size(), QSize(8, 8));
    // The last of three frames, number 2, is the preview, after three preview changes.
    EXPECT_EQ(qBlue(preview.pixel(0, 0)), 2);
    EXPECT_EQ(rig.previews.count(), 3);
}

TEST(CameraCaptureTest, AVideoFilePlaysAsTheCamera) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.avi"));
    {
        // Five 64×48 MJPG frames at 25 fps.
        cv::VideoWriter writer(path.toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25,
                               cv::Size(64, 48));
        ASSERT_TRUE(writer.isOpened());
        for (int i = 0; i < 5; ++i) {
            writer.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(40 * i)));
        }
    }
    CaptureRig rig;
    rig.startPaced(FileCaptureDevice::video(path, once()));
    ASSERT_TRUE(rig.handler.waitFor(5));
    EXPECT_EQ(rig.handler.frames()[0].size(), cv::Size(64, 48));
    EXPECT_EQ(rig.handler.frames()[0].type(), CV_8UC4);
}
