#pragma once

#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace vocalyte {

/// A plain screen of a title, some lines of text and actions, standing in until a screen gets its
/// real look. Every control is an ordinary widget, so the flow can be clicked and tested.
class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    PlaceholderScreen(const QString& title, QWidget* parent = nullptr);

    QLabel* addLine(const QString& text);
    QPushButton* addAction(const QString& text, std::function<void()> action);
    /// The layout that holds the lines, for screens that add their own controls.
    QBoxLayout* body() const { return m_body; }

private:
    QBoxLayout* m_body = nullptr;
    QBoxLayout* m_actions = nullptr;
};

} // namespace vocalyte
