#pragma once

#include <QtGlobal>

#include <optional>

class QMouseEvent;

namespace vocalyte {

/// Tells a painted button whether the second click of a double click is its own. Qt sends that click
/// to whatever lies under the pointer, also to a button of a screen the first click has just brought
/// up; there it must not count as a press.
class DoubleClickGuard {
public:
    /// Notes a press that hit the button.
    void pressed(const QMouseEvent& event);
    /// Whether the double click `event` follows a press of the same button within the double-click
    /// interval.
    bool continuesPress(const QMouseEvent& event) const;

private:
    std::optional<quint64> m_lastPress;
};

} // namespace vocalyte
