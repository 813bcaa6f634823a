/*
 * Builds and drives the notice window shown while the song library is not open. The constructor
 * lays out a column of sign, heading, message and a centred button row once. Each show method goes
 * through present, which records the state, swaps the texts, shows the activity indicator only
 * while waiting and Try Again only when still busy, then refits the height at a fixed width and
 * brings the window forward. Painting reads the same state: only the backdrop while waiting,
 * otherwise a warning triangle in the sign's square, yellow when still busy and red when the
 * program cannot start.
 */
#include "app/StoreNoticeWindow.h"

#include "app/WindowPlacement.h"
#include "ui/kit/ActivityIndicator.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/VocalyteGlassButton.h"
#include "ui/kit/VocalytePrimaryButton.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

namespace vocalyte {

namespace {

constexpr int windowWidth = 560;
constexpr int padding = 32;
constexpr int signSide = 40;

// Makes a centred, word-wrapped label in the given font and colour. Word wrap is what lets the
// window's height follow the text at its fixed width.
QLabel* textLabel(const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Members initialise in declaration order, so m_quitAction copies `quit` before the Quit button
// takes the moved original, and m_sign exists before the indicator made as its child.
StoreNoticeWindow::StoreNoticeWindow(std::function<void()> tryAgain, std::function<void()> quit,
                                     const AnimationClock& clock, RenderCache& cache)
    : m_quitAction(quit)
    , m_cache(cache)
    , m_sign(new QWidget(this))
    , m_indicator(new ActivityIndicator(Qt::white, signSide, clock, m_sign))
    , m_heading(textLabel(fonts::face(u"Orbitron-Bold", 20.0), Qt::white, this))
    , m_message(textLabel(fonts::face(u"Poppins-Medium", 13.0), Color::withOpacity(Qt::white, 0.75), this))
    , m_quit(new VocalyteGlassButton(QStringLiteral("Quit"), std::nullopt, std::move(quit), cache, this))
    // No sound plays yet: the program's sounds are made once the library is open.
    , m_tryAgain(new VocalytePrimaryButton(ClickCue{}, QStringLiteral("Try Again"), std::nullopt,
                                           Color::accentBlue(), std::move(tryAgain), clock, cache, this)) {
    setWindowTitle(QStringLiteral("Vocalyte"));
    // Only the game window that replaces it, or a quit, ends the program's wait for its library.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The indicator is a child of this square and has the same side, so it occupies the place
    // where the triangle is drawn in the other states.
    m_sign->setFixedSize(signSide, signSide);
    m_quit->setFixedSize(m_quit->sizeHint());
    m_tryAgain->setFixedSize(m_tryAgain->sizeHint());
    // The reason may name a file, which a player may want to copy.
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    buttons->addWidget(m_quit);
    buttons->addWidget(m_tryAgain);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding - VocalytePrimaryButton::margin / 2);
    column->setSpacing(12);
    column->addWidget(m_sign, 0, Qt::AlignHCenter);
    column->addWidget(m_heading);
    column->addWidget(m_message);
    column->addLayout(buttons);
    // Tab goes from Quit to Try Again, in the same left-to-right order as the row.
    setTabOrder(m_quit, m_tryAgain);
}

QString StoreNoticeWindow::heading() const {
    return m_heading->text();
}

QString StoreNoticeWindow::message() const {
    return m_message->text();
}

void StoreNoticeWindow::showWaiting() {
    present(State::waiting, QStringLiteral("Your song library is busy"),
            QStringLiteral("Another program is using it right now. Vocalyte starts as soon as it is free."));
}

void StoreNoticeWindow::showStillBusy() {
    present(State::stillBusy, QStringLiteral("Your song library is still busy"),
            QStringLiteral("Another program has been using it for a while: perhaps another Vocalyte adding "
                           "songs, or a backup or sync tool. Close that program or let it finish, then try "
                           "again."));
}

void StoreNoticeWindow::showCannotStart(const QString& reason) {
    present(State::cannotStart, QStringLiteral("Vocalyte cannot start"), reason);
}

void StoreNoticeWindow::present(State state, const QString& heading, const QString& message) {
    m_state = state;
    m_heading->setText(heading);
    m_message->setText(message);
    m_indicator->setVisible(state == State::waiting);
    m_tryAgain->setVisible(state == State::stillBusy);
    // The row of buttons keeps the size it had until its layout is redone.
    layout()->invalidate();
    layout()->activate();
    // The height is what the layout needs at 560 pixels wide, so a longer message makes the window
    // taller, never wider.
    setFixedSize(windowWidth, layout()->totalHeightForWidth(windowWidth));
    // Only a window not yet on screen is centred; one already showing keeps its place when its
    // text changes.
    if (isHidden()) {
        centerOnScreen(*this);
    }
    update();
    show();
    raise();
    activateWindow();
    (state == State::stillBusy ? static_cast<QWidget*>(m_tryAgain) : m_quit)->setFocus();
}

void StoreNoticeWindow::drawContents(QPainter& painter) const {
    painter.fillRect(rect(), LinearGradient::spaceBackdrop(rect()));
    // While waiting, the sign's square holds the activity indicator instead, so no triangle is
    // drawn.
    if (m_state == State::waiting) {
        return;
    }
    const QColor tint = m_state == State::stillBusy ? Color::yellow() : Color::red();
    symbols::draw(painter, m_cache, QStringLiteral("exclamationmark.triangle.fill"), m_sign->geometry(),
                  tint);
}

void StoreNoticeWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawContents(painter);
}

void StoreNoticeWindow::closeEvent(QCloseEvent* event) {
    // The close goes ahead, and then the same action as the Quit button runs.
    event->accept();
    m_quitAction();
}

} // namespace vocalyte
