#pragma once

#include "ui/kit/FocusRing.h"

#include <QWidget>

namespace vocalyte {

class AnimationClock;
class ArtworkImages;
class RenderCache;
class SongPickModel;

/// What the song picker's panes show and draw with: the picker's model, its artwork loader and its
/// animation clock.
struct SongPickPaneContext {
    SongPickModel& model;
    ArtworkImages& artwork;
    const AnimationClock& clock;
    RenderCache& cache;
};

/// One pane of the song picker's content: it shows part of the model's state and brings itself up
/// to date on `refresh`, keeping its widgets (and so its field focus, hover and scroll) where it can.
class SongPickPane : public QWidget {
    Q_OBJECT
public:
    explicit SongPickPane(const SongPickPaneContext& context, QWidget* parent = nullptr);

    virtual void refresh() = 0;

    /// How far a pane reaches above and below its place, and keeps empty there, so that nothing cuts the
    /// focus rings of its first and last controls.
    static constexpr int ringRoom = static_cast<int>(focusring::reach);

protected:
    SongPickModel& model() const { return m_context.model; }
    ArtworkImages& artwork() const { return m_context.artwork; }
    const AnimationClock& clock() const { return m_context.clock; }
    RenderCache& cache() const { return m_context.cache; }

private:
    SongPickPaneContext m_context;
};

} // namespace vocalyte
