#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace vocalyte {

class ActivityIndicator;
class AnimationClock;
class RenderCache;
class VocalyteGlassButton;
class VocalytePrimaryButton;

/// The small window that stands in for the game window while the song library cannot be opened: while
/// another program keeps it busy, once that has lasted long enough to say what to do, and when the
/// library cannot be created at all. Closing the window quits, as its "Quit" button does. Main thread
/// only.
class StoreNoticeWindow : public QWidget {
    Q_OBJECT
public:
    enum class State { waiting, stillBusy, cannotStart };

    StoreNoticeWindow(std::function<void()> tryAgain, std::function<void()> quit, const AnimationClock& clock,
                      RenderCache& cache);

    /// Shows that the program waits for the library, with an activity indicator and "Quit".
    void showWaiting();
    /// Shows that the library is still busy and what to do, with "Quit" and "Try Again".
    void showStillBusy();
    /// Shows why the program cannot start, with "Quit" alone.
    void showCannotStart(const QString& reason);

    State state() const { return m_state; }
    QString heading() const;
    QString message() const;
    VocalyteGlassButton* quitButton() const { return m_quit; }
    VocalytePrimaryButton* tryAgainButton() const { return m_tryAgain; }

    void drawContents(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void present(State state, const QString& heading, const QString& message);

    std::function<void()> m_quitAction;
    RenderCache& m_cache;
    State m_state = State::waiting;
    QWidget* m_sign;
    ActivityIndicator* m_indicator;
    QLabel* m_heading;
    QLabel* m_message;
    VocalyteGlassButton* m_quit;
    VocalytePrimaryButton* m_tryAgain;
};

} // namespace vocalyte
