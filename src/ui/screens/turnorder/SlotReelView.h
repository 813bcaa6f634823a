#pragma once

#include "game/Player.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/FrameTicker.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace vocalyte {

class RenderCache;

/// One reel of the turn-order slot machine: a vertical strip of avatars that fades out at the reel's
/// ends. At rest it shows one singer, centred. A spin lays out a strip from the singer shown now,
/// through random fillers, to the target singer, scrolls it up on an ease-out curve for the spin's
/// duration, and when that time has passed collapses the strip to the target and reports the finish.
/// Items grow and brighten as they near the centre line. The finish is a clock event, processed on
/// the reel's frames, which it takes from its window's ticker, or when its time comes if no frame came
/// first (the window hidden or minimised); a spin that is abandoned never reports.
class SlotReelView : public QWidget {
    Q_OBJECT
public:
    SlotReelView(int position, std::vector<Player> players, std::function<qint64()> targetPlayerIndex,
                 double spinDuration, std::function<void()> onFinished, const AnimationClock& clock,
                 RenderCache& cache, QWidget* parent = nullptr);

    int position() const { return m_position; }
    double spinDuration() const { return m_spinDuration; }
    void setPlayers(std::vector<Player> players);
    const std::vector<Player>& players() const { return m_players; }

    /// Spins when the flag changes to true; a change to false does nothing.
    void setSpinning(bool spinning);
    bool isSpinning() const { return m_spinning; }
    /// Shows the target singer alone, centred: the reel at rest before its first spin.
    void resetReel();
    /// Starts a spin towards the target; false, doing nothing, when there are no players.
    bool spin();
    /// Processes the finish if its time has come; every frame calls it.
    void advance();
    /// Forgets the spin in progress: its finish will never be reported.
    void abandonSpin();
    bool isFinishPending() const { return m_finish.has_value(); }

    const std::vector<Player>& reelItems() const { return m_reelItems; }
    /// Where the centred item's top sits: (reel height − item height) ÷ 2.
    qreal centreOffset() const;
    /// The strip's vertical offset now.
    qreal scrollOffset() const;
    /// The scale and opacity of an item `distance` item heights from the centre line.
    static std::pair<qreal, qreal> itemLook(qreal distance);
    /// How many random fillers a spin of `spinDuration` seconds lays between its ends.
    static int fillerCount(double spinDuration);

    void drawContents(QPainter& painter);

    static constexpr qreal itemHeight = 96.0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Scroll {
        double start;
        qreal distance;
    };
    struct Finish {
        double at;
        qint64 target;
    };

    std::optional<Player> playerAt(qint64 index) const;
    /// A hash of what the strip shows: where it stands and whose pictures it holds.
    std::size_t stripLook() const;
    /// The strip's offset from its resting place, now.
    qreal relativeOffset() const;
    void finish(qint64 target);
    const QImage& itemPicture(const std::optional<Avatar>& avatar, qreal ratio) const;
    void paintStrip(QPainter& painter, qreal ratio) const;

    RenderCache& m_cache;
    int m_position;
    std::vector<Player> m_players;
    std::function<qint64()> m_targetPlayerIndex;
    double m_spinDuration;
    std::function<void()> m_onFinished;
    const AnimationClock& m_clock;
    bool m_spinning = false;
    std::vector<Player> m_reelItems;
    std::optional<Scroll> m_scroll;
    std::optional<Finish> m_finish;
    /// Counts spins and abandons, so that the finish of an ended spin does nothing.
    quint64 m_spinRun = 0;
    FrameSubscription m_frames;
    QImage m_layer;
    /// What `m_layer` shows, as `stripLook` gives.
    std::size_t m_layerLook = 0;
    mutable QHash<QString, QImage> m_pictures;
};

} // namespace vocalyte
