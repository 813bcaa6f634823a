#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace vocalyte::focus_testing {

/// One screen as the program shows it, on the test backends, in a window of its own: the round intro and
/// the turn result inside the lobby control with its LOBBY button, the song picker inside it without.
class FocusScreen {
public:
    virtual ~FocusScreen() = default;

    /// home, setup, avatars (every singer ready), intro, order, lobby (open over the round intro), exit
    /// (the lobby's exit question), result, winners, songpick (Discover), search (a catalogue search with
    /// results), genres, favorites, singing (a bundled song playing), volume (the same with the
    /// vocal-level panel open), warning (a song whose file is gone, under the playback warning).
    static QStringList names();
    /// The screen `name` on `clock`; null for a name not in `names()`.
    static std::unique_ptr<FocusScreen> make(const QString& name, const AnimationClock& clock,
                                             RenderCache& cache);

    virtual QWidget& window() = 0;
    /// Whether the screen shows what it is about: the singing screen first prepares its turn.
    virtual bool isReady() const { return true; }
    /// Brings the screen where the test starts, once its window is on show and active: the exit question
    /// opened, a search typed.
    virtual void arrive() {}
    /// Whether the screen's main action has run.
    virtual bool didMainAction() const = 0;
};

} // namespace vocalyte::focus_testing
