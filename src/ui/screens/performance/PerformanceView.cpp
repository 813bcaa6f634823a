#include "ui/screens/performance/PerformanceView.h"

#include "engine/VocalyteEngine.h"
#include "library/Song.h"
#include "ui/kit/SettlingFrames.h"
#include "ui/screens/performance/ControlBar.h"
#include "ui/screens/performance/PerformanceStage.h"
#include "ui/screens/performance/PerformanceViewState.h"
#include "ui/screens/performance/PreparingCard.h"
#include "ui/screens/performance/SymbolButton.h"

#include <QApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>

namespace vocalyte {

using performance::PerformanceStage;
using performance::PreparingCard;

/// Black over the stage while it fades in or out, so the stage shows as if drawn at partial opacity
/// without rendering it into a layer.
class PerformanceView::Veil : public QWidget {
public:
    explicit Veil(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    void setCover(double cover) {
        if (cover != m_cover) {
            m_cover = cover;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgbF(0.0f, 0.0f, 0.0f, static_cast<float>(m_cover)));
    }

private:
    double m_cover = 0.0;
};

PerformanceView::PerformanceView(StopAllSounds stopAllSounds, net::HttpSession& http, VocalyteEngine& engine,
                                 Song& song, const QString& playerName, std::optional<Avatar> avatar,
                                 std::function<void()> onCancel, std::function<void(TurnResult)> onFinish,
                                 const AnimationClock& clock, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_stopAllSounds(std::move(stopAllSounds))
    , m_engine(engine)
    , m_song(&song)
    , m_onCancel(std::move(onCancel))
    , m_onFinish(std::move(onFinish))
    , m_clock(clock)
    , m_state(new PerformanceViewState(this))
    , m_stage(new PerformanceStage(engine, *m_state, song, http, playerName, avatar,
                                   {[this] { changeSong(); }, [this] { endEarly(); }}, clock, cache, this))
    , m_veil(new Veil(this))
    , m_card(new PreparingCard(
          song, http, playerName, avatar, [this] { changeSong(); }, clock, cache, this))
    , m_cardOpacity(*m_card)
    , m_frames(new SettlingFrames(this, [this] { return advanceCrossFade(); }))
    , m_cover(isPreparing() ? 1.0 : 0.0, crossFadeDuration, Curve::easeInOut) {
    // A click on the stage gives the screen the keys back; Tab walks its controls alone.
    setFocusPolicy(Qt::ClickFocus);
    connect(&m_engine, &VocalyteEngine::isPerformingChanged, this, &PerformanceView::preparingChanged);
    connect(&m_engine, &VocalyteEngine::didFinishChanged, this, &PerformanceView::preparingChanged);
    connect(&m_engine, &VocalyteEngine::didFinishChanged, this, &PerformanceView::reportFinish);
    m_stage->installEventFilter(this);
    applyCover(m_cover.value(m_clock.now()));
}

PerformanceView::~PerformanceView() {
    // Torn down while still on screen (its window closed): the turn ends with it.
    if (m_shown) {
        m_engine.stop();
    }
}

bool PerformanceView::isPreparing() const {
    return !m_engine.isPerforming() && !m_engine.didFinish();
}

double PerformanceView::preparingCover() const {
    return m_cover.value(m_clock.now());
}

void PerformanceView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    m_shown = true;
    focusMainAction();
    if (!m_started) {
        m_started = true;
        // The start clears the last turn's finished flag at once, before anything of the screen is painted.
        m_starting = true;
        startTurn();
        m_starting = false;
    }
}

void PerformanceView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window hides spontaneously; only leaving the screen ends the turn.
    if (!event->spontaneous() && m_shown) {
        m_shown = false;
        m_engine.stop();
    }
}

void PerformanceView::startTurn() {
    m_stopAllSounds();
    if (m_song) {
        // The start runs on; the screen follows the engine's state, not the start's end. A stop while the
        // track is prepared abandons it.
        m_engine.start(*m_song);
    }
}

void PerformanceView::reportFinish() {
    if (m_shown && m_engine.didFinish()) {
        m_onFinish(m_engine.turnResult());
    }
}

void PerformanceView::changeSong() {
    m_engine.stop();
    m_onCancel();
}

void PerformanceView::endEarly() {
    m_engine.finish();
}

void PerformanceView::preparingChanged() {
    const double cover = isPreparing() ? 1.0 : 0.0;
    if (isPreparing() && m_starting) {
        // The last turn's finished flag, cleared as this turn starts: no stage has been seen to fade from.
        m_cover.jumpTo(cover);
        applyCover(cover);
        return;
    }
    m_cover.setTarget(cover, m_clock.now());
    advanceCrossFade();
    m_frames->wake();
}

bool PerformanceView::advanceCrossFade() {
    const double now = m_clock.now();
    applyCover(m_cover.value(now));
    return !m_cover.isSettled(now);
}

bool PerformanceView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_stage && event->type() == QEvent::Show) {
        // The preparing card goes like a panel that closes: the keys move on to the stage's main action.
        const QWidget* focused = QApplication::focusWidget();
        if (m_shown && (focused == this || m_card->isAncestorOf(focused))) {
            focusMainAction();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PerformanceView::focusMainAction() {
    if (m_stage->isVisibleTo(this)) {
        m_stage->controlBar().playPauseButton().setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

void PerformanceView::applyCover(double cover) {
    m_stage->setVisible(cover < 1.0);
    m_veil->setVisible(cover > 0.0 && cover < 1.0);
    m_veil->setCover(cover);
    m_card->setVisible(cover > 0.0);
    // Hidden, the card needs no effect either.
    m_cardOpacity.setOpacity(cover > 0.0 ? cover : 1.0);
}

void PerformanceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_stage->setGeometry(rect());
    m_veil->setGeometry(rect());
    m_card->setGeometry(rect());
}

void PerformanceView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat()) {
            m_engine.togglePause();
        }
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_state->setShowVolumePanel(false);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vocalyte
