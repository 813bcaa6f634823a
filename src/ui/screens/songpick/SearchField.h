#pragma once

#include "ui/kit/FocusRing.h"

#include <QString>
#include <QWidget>

class QLineEdit;

namespace vocalyte {

class RenderCache;
class SymbolButton;

/// The search pane's field: a magnifier, the borderless text field with its placeholder and, while
/// there is text, a clear button, on a faint rounded panel. Every edit calls `onEdit` with the
/// whole text; the clear button calls `onClear`. The panel wears the focus ring while the text field
/// has the keyboard focus; the widget keeps `bleed` of room around it for the ring, so add it to layouts
/// through `OverhangItem`.
class SearchField : public QWidget {
    Q_OBJECT
public:
    SearchField(const QString& text, std::function<void(const QString&)> onEdit,
                std::function<void()> onClear, RenderCache& cache, QWidget* parent = nullptr);

    QLineEdit& lineEdit() const { return *m_edit; }
    SymbolButton& clearButton() const { return *m_clear; }
    /// Shows `text` without reporting it as an edit.
    void setText(const QString& text);
    /// The panel within the widget.
    QRectF panelRect() const;

    static constexpr int bleed = static_cast<int>(focusring::reach);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
    SymbolButton* m_clear;
};

} // namespace vocalyte
