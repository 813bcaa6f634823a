/*
 * Builds the application's proxy style on top of Fusion, with two drawing overrides and the
 * palettes they use. install sets the style and pushes the navy popup palette and the Poppins face
 * onto the listed popup widget classes. drawControl repaints menu items whose action carries the
 * destructive property using a red copy of their palette, and drawPrimitive replaces the
 * command-button panel of buttons inside a message box with a translucent rounded shape. Every
 * other element falls through to the base style unchanged.
 */
#include "ui/kit/GameStyle.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace vocalyte {

namespace {

// Corner radius of message-box button panels; the focus ring uses one more, since it sits one
// pixel further out than the panel's edge.
constexpr qreal buttonRadius = 10.0;

/// The pop-up widgets that take the game's palette and face; their children inherit both.
constexpr const char* popupClasses[] = {"QMenuBar", "QMenu", "QMessageBox", "QToolTip"};

// The option carries only the item's rectangle, so the action is found by hit-testing that
// rectangle's centre in the menu; a widget that is not a QMenu, or a point with no action, gives
// false.
bool isDestructiveItem(const QStyleOption* option, const QWidget* widget) {
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (menu == nullptr) {
        return false;
    }
    const QAction* action = menu->actionAt(option->rect.center());
    return action != nullptr && action->property(GameStyle::destructiveProperty).toBool();
}

/// A push button of a message box: a translucent rounded panel, edged in accent blue for the default.
void drawButtonPanel(const QStyleOption* option, QPainter* painter) {
    // The option may not be a button option; the panel is then drawn as a non-default button.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool isDefault = button != nullptr && (button->features & QStyleOptionButton::DefaultButton);
    const bool sunken = option->state & QStyle::State_Sunken;
    const bool hovered = option->state & QStyle::State_MouseOver;
    // Inset by 1.5 so the 1.5-wide stroke, centred on the path, stays inside the rect and leaves
    // the outer pixel for the focus ring.
    const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
    const QPainterPath shape = shapes::continuousRoundedRect(box, buttonRadius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Light enough to tell the default apart, dark enough for the white title.
    const QColor tint = isDefault ? Color::accentBlue() : QColor(Qt::white);
    // Pressed wins over hover, hover over default: a hovered default button gets blue at 0.26, an
    // idle plain one white at 0.1.
    const qreal strength = sunken ? 0.34 : hovered ? 0.26 : isDefault ? 0.2 : 0.1;
    painter->fillPath(shape, Color::withOpacity(tint, strength));
    painter->strokePath(shape, QPen(Color::withOpacity(tint, isDefault ? 0.9 : 0.3), 1.5));
    // The focus ring is drawn in addition to the edge, on the outermost pixel of the rect.
    if (option->state & QStyle::State_HasFocus) {
        painter->strokePath(shapes::continuousRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5),
                                                          buttonRadius + 1.0),
                            QPen(Color::withOpacity(Color::accentBlue(), 0.7), 1.0));
    }
    painter->restore();
}

// Any widget with a parent whose top-level window is a QMessageBox counts; it is asked only about
// PE_PanelButtonCommand.
bool isMessageBoxButton(const QWidget* widget) {
    return widget != nullptr && widget->parentWidget() != nullptr &&
           widget->window()->inherits("QMessageBox");
}

} // namespace

// QStyleFactory creates the Fusion style, which QProxyStyle takes as the base that every
// non-overridden call goes to.
GameStyle::GameStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// QApplication takes ownership of the style given to setStyle. The per-class palette and font
// reach only widgets of the listed classes, so the screens' own widgets keep their defaults.
void GameStyle::install() {
    QApplication::setStyle(new GameStyle);
    const QPalette palette = popupPalette();
    const QFont face = fonts::face(u"Poppins-Medium", 13.0);
    for (const char* name : popupClasses) {
        QApplication::setPalette(palette, name);
        QApplication::setFont(face, name);
    }
}

QPalette GameStyle::popupPalette() {
    QPalette palette;
    const QColor navy = Color::spaceNavy();
    const QColor panel = Color::panelIndigo();
    // All three groups are set so a menu in an inactive window looks like one in the active
    // window; only the disabled ink fades, to 40% white.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor ink = disabled ? Color::withOpacity(Qt::white, 0.4) : Color::textPrimary();
        palette.setColor(group, QPalette::Window, navy);
        palette.setColor(group, QPalette::WindowText, ink);
        palette.setColor(group, QPalette::Base, panel);
        palette.setColor(group, QPalette::AlternateBase, Color::panelBlue());
        palette.setColor(group, QPalette::Text, ink);
        palette.setColor(group, QPalette::Button, panel);
        palette.setColor(group, QPalette::ButtonText, ink);
        palette.setColor(group, QPalette::BrightText, Color::textPrimary());
        palette.setColor(group, QPalette::Highlight, Color::accentBlue());
        // Highlighted text is navy on the accent-blue highlight, reversing the usual light-on-dark
        // ink.
        palette.setColor(group, QPalette::HighlightedText, navy);
        palette.setColor(group, QPalette::ToolTipBase, panel);
        palette.setColor(group, QPalette::ToolTipText, Color::textPrimary());
        palette.setColor(group, QPalette::PlaceholderText, Color::withOpacity(Qt::white, 0.45));
        palette.setColor(group, QPalette::Light, Color::withOpacity(Color::accentBlue(), 0.5));
        palette.setColor(group, QPalette::Midlight, Color::panelBlue());
        palette.setColor(group, QPalette::Mid, Color::withOpacity(Color::accentBlue(), 0.35));
        palette.setColor(group, QPalette::Dark, navy.darker(150));
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::Link, Color::accentBlue());
    }
    return palette;
}

// The disabled group is left as given, so a disabled destructive command greys out like any other.
QPalette GameStyle::destructivePalette(const QPalette& palette) {
    QPalette red = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        red.setColor(group, QPalette::Text, Color::red());
        red.setColor(group, QPalette::WindowText, Color::red());
        red.setColor(group, QPalette::ButtonText, Color::red());
        red.setColor(group, QPalette::Highlight, Color::red());
        red.setColor(group, QPalette::HighlightedText, Color::textPrimary());
    }
    return red;
}

void GameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    // Only options that cast to a menu-item option are recoloured; the copy leaves the caller's
    // option untouched and the red palette lasts for this one draw.
    if (element == CE_MenuItem && isDestructiveItem(option, widget)) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem red = *item;
            red.palette = destructivePalette(item->palette);
            QProxyStyle::drawControl(element, &red, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void GameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    // Returning skips the base style's bevel for this panel only; other primitives of the same
    // button still come from the base style.
    if (element == PE_PanelButtonCommand && isMessageBoxButton(widget)) {
        drawButtonPanel(option, painter);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace vocalyte
