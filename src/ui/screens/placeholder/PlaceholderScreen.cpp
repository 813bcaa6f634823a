/*
 * Builds a column with a doubled, bold title, then a body of lines, then a stretch that pushes the
 * row of action buttons to the bottom. addLine and addAction append in call order and return the
 * new widget for further setup.
 */
#include "ui/screens/placeholder/PlaceholderScreen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vocalyte {

PlaceholderScreen::PlaceholderScreen(const QString& title, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("title"));
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);
    layout->addStretch();
    m_actions = new QHBoxLayout;
    layout->addLayout(m_actions);
}

QLabel* PlaceholderScreen::addLine(const QString& text) {
    auto* label = new QLabel(text, this);
    m_body->addWidget(label);
    return label;
}

QPushButton* PlaceholderScreen::addAction(const QString& text, std::function<void()> action) {
    auto* button = new QPushButton(text, this);
    // Using the screen as the context drops the action once the screen is destroyed.
    connect(button, &QPushButton::clicked, this, std::move(action));
    m_actions->addWidget(button);
    return button;
}

} // namespace vocalyte
