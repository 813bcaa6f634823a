# Sourced by build.sh and test.sh: the test folders whose programs run under ThreadSanitizer, the ones
# of the code that hands data between threads (audio, camera, engine), and the tests left out there.
# shellcheck disable=SC2034
tsan_test_folders=(audio platform/audio platform/camera vision engine)
# The catalogue source's tests go through Qt's network session, whose HTTP thread hands requests and
# answers over with Qt's own (uninstrumented) queue and wait conditions: nothing of ours to check there.
# The camera preview's tests paint: Qt scales the picture in stripes on its own thread pool, again
# nothing of ours crossing threads.
tsan_excluded_tests='^(CataloguePlaybackSourceTest|CameraPreviewTest)$'
# The device tests that run there and skip on purpose, without the test sound server's microphone.
tsan_skipped_tests=(
  PulseAudioDeviceTest.PlaysABufferToTheEndOnTheDefaultOutput
  PulseAudioDeviceTest.TapReceivesWhatTheMicrophoneHears
)
