#include "platform/camera/VideoCaptureDevice.h"
#include "platform/files/Resources.h"
#include "platform/vision/CascadeFaceDetector.h"
#include "support/ProgramResources.h"
#include "vision/CameraController.h"
#include "vision/ExpressionNetworkAnalyzer.h"

#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace vocalyte;

namespace {

// The portrait the tests use, stretched to a webcam's 640 x 480, as the capture delivers it.
cv::Mat webcamFrame() {
    const std::filesystem::path photo = VOCALYTE_BENCH_FIXTURES_DIR "/faces/astronaut.jpg";
    const cv::Mat bgr = cv::imread(photo.string(), cv::IMREAD_COLOR);
    cv::Mat resized, bgra;
    cv::resize(bgr, resized, cv::Size(640, 480), 0.0, 0.0, cv::INTER_LINEAR);
    cv::cvtColor(resized, bgra, cv::COLOR_BGR2BGRA);
    return bgra;
}

// The whole analysis of one frame by the camera controller: face detection, landmarks, smile, expression.
void BM_AnalyseFrame(benchmark::State& state) {
    cv::setNumThreads(1);
    double now = 0.0;
    const files::Resources& resources = vocalyte::testsupport::programResources();
    CameraController::Platform platform{
        std::make_shared<camera::DeviceCameraAccess>(),
        &camera::VideoCaptureDevice::defaultCamera,
        std::make_unique<vision::CascadeFaceDetector>(resources),
        [&now] { return now += 1.0; },
    };
    CameraController controller(std::make_shared<ExpressionNetworkAnalyzer>(resources), std::move(platform));
    const camera::Frame frame{webcamFrame()};
    for (auto _ : state) {
        controller.processFrame(frame);
    }
}
BENCHMARK(BM_AnalyseFrame)->Unit(benchmark::kMillisecond);

void BM_DetectFacesWithLandmarks(benchmark::State& state) {
    cv::setNumThreads(1);
    vision::CascadeFaceDetector detector(vocalyte::testsupport::programResources());
    const cv::Mat frame = webcamFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(detector.detect(frame));
    }
}
BENCHMARK(BM_DetectFacesWithLandmarks)->Unit(benchmark::kMillisecond);

// The same with every frame searched whole, as when the face was lost: frames of two sizes take turns,
// and a face found in a picture of another size is not tracked.
void BM_DetectFacesSearchingTheWholePicture(benchmark::State& state) {
    cv::setNumThreads(1);
    vision::CascadeFaceDetector detector(vocalyte::testsupport::programResources());
    const cv::Mat frame = webcamFrame();
    const std::array<cv::Mat, 2> frames{frame, frame(cv::Rect(0, 0, frame.cols, frame.rows - 80))};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(detector.detect(frames[next++ % frames.size()]));
    }
}
BENCHMARK(BM_DetectFacesSearchingTheWholePicture)->Unit(benchmark::kMillisecond);

void BM_ClassifyExpression(benchmark::State& state) {
    cv::setNumThreads(1);
    ExpressionNetworkAnalyzer analyzer(vocalyte::testsupport::programResources());
    const cv::Mat frame = webcamFrame();
    const vision::DetectedFace face{{0.33, 0.54, 0.21, 0.28}, std::nullopt};
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyzer.analyze(frame, face));
    }
}
BENCHMARK(BM_ClassifyExpression)->Unit(benchmark::kMillisecond);

// What the engine pays once at creation: the cascade, the landmark network and the expression model.
void BM_LoadModels(benchmark::State& state) {
    cv::setNumThreads(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            std::make_unique<vision::CascadeFaceDetector>(vocalyte::testsupport::programResources()));
        benchmark::DoNotOptimize(
            std::make_shared<ExpressionNetworkAnalyzer>(vocalyte::testsupport::programResources()));
    }
}
BENCHMARK(BM_LoadModels)->Unit(benchmark::kMillisecond);

} // namespace
