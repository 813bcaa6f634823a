#pragma once

#include "ui/kit/AnimationClock.h"

#include <QWidget>

#include <functional>

namespace vocalyte {

class DestructiveButton;
class ExitCard;
class RenderCache;
class VocalyteGlassButton;

/// The question before leaving a battle, over the lobby: a dark veil and a card with a warning sign,
/// "Exit the battle?", what is lost, and the choices "Keep Playing" and a red "Exit to Home". A click on
/// the veil keeps playing.
class ExitConfirmation : public QWidget {
    Q_OBJECT
public:
    ExitConfirmation(std::function<void()> keepPlaying, std::function<void()> exitToHome, QWidget* parent,
                     const AnimationClock& clock, RenderCache& cache);

    VocalyteGlassButton* keepPlayingButton() const { return m_keepPlaying; }
    DestructiveButton* exitButton() const { return m_exit; }
    /// The card within the widget.
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    std::function<void()> m_keepPlayingAction;
    ExitCard* m_card;
    VocalyteGlassButton* m_keepPlaying;
    DestructiveButton* m_exit;
    bool m_pressedOutside = false;
};

} // namespace vocalyte
