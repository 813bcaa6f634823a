#pragma once

#include "game/Avatar.h"
#include "game/TurnResult.h"
#include "ui/screens/placeholder/PlaceholderScreen.h"

#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace vocalyte {

class Song;
class VocalyteEngine;

/// A plain singing screen that drives the real turn engine: starts the turn when shown, shows the
/// time, the lyric line, the sung note and the live score, offers pause, vocal suppression, ending
/// the turn and changing the song, and stops the engine when it goes away.
class PerformancePlaceholder : public PlaceholderScreen {
    Q_OBJECT
public:
    PerformancePlaceholder(VocalyteEngine& engine, Song& song, const QString& playerName,
                           const std::optional<Avatar>& avatar, std::function<void()> onCancel,
                           std::function<void(TurnResult)> onFinish, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    /// Leaving the screen ends the turn; a window merely minimised does not.
    void hideEvent(QHideEvent* event) override;

private:
    void showProgress();
    void showVoice();
    void showControls();

    VocalyteEngine& m_engine;
    QPointer<Song> m_song;
    std::function<void(TurnResult)> m_onFinish;
    QLabel* m_time = nullptr;
    QLabel* m_lyric = nullptr;
    QLabel* m_voice = nullptr;
    QLabel* m_warning = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_vocals = nullptr;
    bool m_started = false;
};

} // namespace vocalyte
