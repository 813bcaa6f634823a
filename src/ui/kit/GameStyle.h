#pragma once

#include <QPalette>
#include <QProxyStyle>

namespace vocalyte {

/// The look of the program's own pop-ups (the menu bar, context menus, alerts and questions) in the
/// game's colours: navy panels, white Poppins text, accent-blue highlights, and the red of destructive
/// commands. It changes nothing the screens paint themselves, and the desktop's file dialog stays the
/// desktop's. Main thread only.
class GameStyle : public QProxyStyle {
    Q_OBJECT
public:
    GameStyle();

    /// Makes this the application's style and gives its pop-ups the game's palette and face.
    static void install();

    /// The colours of menus, the menu bar and message boxes.
    static QPalette popupPalette();
    /// The colours of a destructive menu command: red text, and white on red while highlighted.
    static QPalette destructivePalette(const QPalette& palette);

    /// A menu command marked as destructive (its action carries the property) is drawn in red.
    static constexpr const char* destructiveProperty = "destructive";

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace vocalyte
