/*
 * Builds the shared fixture for the flow screen tests. A simulated audio device feeds an audio
 * engine, and a journal collects both the click cue and every screen the battle controller
 * switches to, so tests can check their order. A temporary folder holds one written sound under
 * the spin sound's resource name, and the resources and sound manager are built from that folder.
 * Static helpers show a widget and wait until it is exposed and active, click or send raw mouse
 * events, render widgets to images and map rectangles into an ancestor's coordinates. The free
 * functions measure image detail and stretch images, for the pixel ratio tests.
 */
#include "FlowScreenTesting.h"

#include "game/Avatar.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "support/SimulatedAudioDevice.h"
#include "support/WaveFileWriter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <vector>

namespace vocalyte::testing {

FlowScreenTest::FlowScreenTest()
    : device(std::make_shared<audio::SimulatedAudioDevice>())
    , engine(std::make_shared<audio::AudioEngine>(device)) {
    // The cue only writes "cue", so a journal such as {"cue", "setup"} proves the cue came before
    // the screen change.
    cue = [this] { journal << QStringLiteral("cue"); };
    // Each screen change is journaled as its enum key name, for example "setup" or "roundIntro".
    QObject::connect(&battle, &BattleController::screenChanged, [this] {
        journal << QString::fromLatin1(
            QMetaEnum::fromType<BattleController::Screen>().valueToKey(static_cast<int>(battle.screen())));
    });
    const QString spinPath =
        soundFolder.filePath(soundResourceName(SoundEffect::spinning) + QStringLiteral(".mp3"));
    // The sound is 48000 samples of 0.1 at a rate of 48000, and it must be on disk before the
    // resources are built from the folder below.
    EXPECT_TRUE(writeWaveFile(spinPath, {std::vector<float>(48000, 0.1f)}, 48000));
    resources = std::make_unique<files::Resources>(QStringList{soundFolder.path()});
    // The sound manager takes a reference to the resources, so they are created first.
    sounds = std::make_unique<SoundManager>(engine, *resources);
}

FlowScreenTest::~FlowScreenTest() = default;

void FlowScreenTest::showScreen(QWidget& screen, QSize size) {
    screen.resize(size);
    screen.show();
    // A failed ASSERT here only returns from this helper, and the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    // The window is made active so that keyboard focus, and the key tests that rely on it, work.
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
}

void FlowScreenTest::clickAt(QWidget& widget, const QRectF& rect) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, rect.center().toPoint());
}

void FlowScreenTest::sendMouse(QWidget& widget, QEvent::Type type, QPointF position, quint64 timestamp) {
    // A release reports no buttons held, while a press or move reports the left button still down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, widget.mapToGlobal(position), Qt::LeftButton, held, Qt::NoModifier);
    // The caller chooses the timestamp, so time-dependent handling can be driven without real
    // waiting.
    event.setTimestamp(timestamp);
    QApplication::sendEvent(&widget, &event);
}

QImage FlowScreenTest::rendered(QWidget& widget, qreal ratio, QColor background) {
    // The image is sized in device pixels: a 100×50 widget at ratio 2 gives a 200×100 image.
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // The known background lets tests read translucent drawing against a fixed colour.
    image.fill(background);
    widget.render(&image);
    return image;
}

QRectF FlowScreenTest::mapped(const QWidget& widget, const QRectF& local, const QWidget& ancestor) {
    // Only the widget's origin in the ancestor is added, so the rectangle keeps its size.
    return local.translated(widget.mapTo(&ancestor, QPoint(0, 0)));
}

void FlowScreenTest::prepareReadySingers(int count) {
    battle.setPlayerCount(count);
    battle.preparePlayers();
    for (int i = 0; i < count; ++i) {
        // Names run "Singer A", "Singer B" and so on. Avatar i is taken for singer i, so count
        // must not exceed the number of avatars.
        battle.setName(QStringLiteral("Singer %1").arg(QChar(u'A' + i)), i);
        battle.setAvatar(Avatar::all()[static_cast<size_t>(i)], i);
    }
}

// Each pixel is compared with its right and lower neighbours. In a 2×2 image with grey values 0
// and 10 on top and 20 below, only the top-left pixel counts: 10² + 20² = 500.
double detail(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0.0;
    for (int y = 0; y + 1 < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        const uchar* below = grey.constScanLine(y + 1);
        for (int x = 0; x + 1 < grey.width(); ++x) {
            const double across = row[x + 1] - row[x];
            const double down = below[x] - row[x];
            sum += across * across + down * down;
        }
    }
    return sum;
}

QImage scaledUp(const QImage& image, QSize size) {
    QImage plain = image;
    // The copy's ratio is set to 1, so the result is plain pixels of `size`.
    plain.setDevicePixelRatio(1.0);
    return plain.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace vocalyte::testing
