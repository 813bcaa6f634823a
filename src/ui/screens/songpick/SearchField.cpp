/*
 * Lays out a magnifier, a line edit and a clear button in a row. The row's margins include
 * `bleed`, so the panel painted behind them and its focus ring fit inside the widget. An edit
 * flows through textChanged, which updates the clear button and then calls onEdit. setText writes
 * text from outside with signals blocked. A filter on the line edit repaints this widget on focus
 * changes, because this widget, not the line edit, paints the ring.
 */
#include "ui/screens/songpick/SearchField.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/screens/songpick/OverhangItem.h"
#include "ui/screens/songpick/SymbolButton.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

namespace vocalyte {

namespace {

constexpr qreal searchCornerRadius = 12.0;

SymbolButton::Look symbolLook(const QString& symbol, qreal opacity) {
    return {.symbol = symbol,
            .symbolPoints = fonts::textStyleSize(fonts::TextStyle::body),
            .color = Color::withOpacity(Qt::white, opacity)};
}

} // namespace

SearchField::SearchField(const QString& text, std::function<void(const QString&)> onEdit,
                         std::function<void()> onClear, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(text))
    , m_clear(
          new SymbolButton(symbolLook(QStringLiteral("xmark.circle.fill"), 0.5), std::move(onClear), cache)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14 + bleed, 12 + bleed, 14 + bleed, 12 + bleed);
    row->setSpacing(8);
    // The magnifier uses a SymbolButton only to draw its symbol; its callback is empty.
    row->addWidget(new SymbolButton(symbolLook(QStringLiteral("magnifyingglass"), 0.4), {}, cache));

    m_edit->setFrame(false);
    m_edit->setFont(fonts::textStyle(fonts::TextStyle::body));
    m_edit->setPlaceholderText(QStringLiteral("Search artist, title, album\u2026"));
    m_edit->setAttribute(Qt::WA_TranslucentBackground);
    // A transparent base lets the panel painted by this widget show through the line edit.
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText, Color::withOpacity(Qt::white, 0.35));
    m_edit->setPalette(palette);
    m_edit->setAccessibleName(QStringLiteral("Search"));
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);

    m_clear->setAccessibleName(QStringLiteral("Clear search"));
    m_clear->setVisible(!text.isEmpty());
    // Adding it through OverhangItem lets the clear button's own bleed overlap the margin instead
    // of widening the row.
    OverhangItem::add(*row, m_clear, m_clear->bleed());

    connect(m_edit, &QLineEdit::textChanged, this, [this, onEdit = std::move(onEdit)](const QString& edited) {
        m_clear->setVisible(!edited.isEmpty());
        onEdit(edited);
    });
}

void SearchField::setText(const QString& text) {
    if (text == m_edit->text()) {
        return;
    }
    // Blocking textChanged keeps an outside update from calling onEdit back into the model. The
    // connected lambda does not run, so the clear button's visibility is set here instead.
    const QSignalBlocker quiet(m_edit);
    m_edit->setText(text);
    m_clear->setVisible(!text.isEmpty());
}

QRectF SearchField::panelRect() const {
    return QRectF(rect()).adjusted(bleed, bleed, -bleed, -bleed);
}

void SearchField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath panel =
        shapes::continuousRoundedRect(panelRect().adjusted(0.5, 0.5, -0.5, -0.5), searchCornerRadius);
    painter.fillPath(panel, Color::withOpacity(Qt::white, 0.06));
    painter.strokePath(panel, QPen(Color::withOpacity(Qt::white, 0.12), 1.0));
    if (focusring::shows(*m_edit)) {
        focusring::draw(painter, panelRect(), searchCornerRadius);
    }
}

bool SearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vocalyte
